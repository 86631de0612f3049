/*
 * Produces a token one character at a time. Each pick seeds from the tick source plus the
 * accumulator, takes the first draw modulo 26 as an index into the table, and then grows the
 * accumulator.
 */
#include "core/random_token.h"

namespace {

constexpr char tokenTable[26] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                                 'n', 'w', 'z', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

// The first value of the C runtime's rand() after srand(seed).
std::uint32_t firstDraw(std::uint32_t seed)
{
    const std::uint32_t state = seed * 214013u + 2531011u;
    return (state >> 16) & 0x7FFFu;
}

} // namespace

GbkText RandomToken::operator()()
{
    GbkText token;
    token.reserve(length);
    for (int pick = 0; pick < length; ++pick) {
        const std::uint32_t seed = ticks_() + accumulator_;
        // Grows by 100 to 355 each pick, so picks that read the same tick still get different
        // seeds.
        accumulator_ += (seed & 0xFFu) + 100u;
        token += tokenTable[firstDraw(seed) % 26];
    }
    return token;
}
