#pragma once

#include "core/gbk_text.h"

#include <cstdint>
#include <functional>

// Milliseconds since the system started, as a wrapping 32-bit value.
using TickSource = std::function<std::uint32_t()>;

// The class-name token of the generated code: 12 characters from a table of 26, each the
// first draw of the C runtime's generator after a fresh seed of tick count plus accumulator.
// One instance lives as long as the program; its accumulator only grows.
class RandomToken {
public:
    static constexpr int length = 12;

    explicit RandomToken(TickSource ticks) : ticks_(std::move(ticks)) {}

    // A new token; advances the accumulator once for every character.
    GbkText operator()();

    std::uint32_t accumulator() const { return accumulator_; }

private:
    TickSource ticks_;
    std::uint32_t accumulator_ = 0;
};
