#pragma once

#include "core/gbk_text.h"

#include <array>
#include <cstdint>
#include <optional>

struct ReplacePair {
    GbkText search;
    GbkText replacement;
};

// Up to five pairs, applied one after the other; a pair with an empty search text changes nothing.
using ReplacePairs = std::array<ReplacePair, 5>;

// Replaces, pair by pair, the occurrences of each search text from the 1-based byte position
// `start` on (0 counts as 1), at most `count` of them per pair when a count is given. Matches
// never overlap and never begin inside a double-byte character; with `caseSensitive` false,
// ASCII letters match in any case.
GbkText replaceMany(const GbkText& text, std::optional<std::int64_t> count, std::int64_t start,
                    bool caseSensitive, const ReplacePairs& pairs);
