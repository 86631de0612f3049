#include "cli/script_nonce.h"

#include "core/preview_page.h"

#include <array>
#include <cstdint>
#include <exception>
#include <random>

std::optional<std::string> freshScriptNonce()
{
    try {
        // Not a seeded generator: the library's non-deterministic source (the processor's or the
        // kernel's on Linux, rand_s on Windows), which throws when there is none.
        std::random_device source;
        std::array<char, 16> bytes{};
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint32_t word = source();
            for (std::size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<char>(word >> (8 * k) & 0xFF);
        }
        return base64(std::string_view(bytes.data(), bytes.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
