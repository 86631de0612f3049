/*
 * RandomToken draws twelve-character tokens from a tick function given at construction, keeping an
 * accumulator between calls. Repeated calls with the same tick therefore still give different
 * tokens.
 */
#include "core/random_token.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomToken, KnownVectorsForAFixedTick)
{
    // The fixed outputs pin the algorithm: with the tick unchanged, the second call differs from
    // the first, and a tick one higher gives yet another token.
    RandomToken token([] { return 100000u; });
    EXPECT_EQ(token(), "1hdhm248bfjn");
    EXPECT_EQ(token.accumulator(), 3068u);
    EXPECT_EQ(token(), "260dhlz48bfj");

    RandomToken later([] { return 100001u; });
    EXPECT_EQ(later(), "4w1im250bfjn");
}

TEST(RandomToken, TwelveCharactersOfTheTableWhateverTheClock)
{
    const std::set<char> table{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                               'n', 'w', 'z', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
    std::uint32_t tick = 0xFFFFFF00u; // the tick and the seed wrap during the run
    // Each call advances the tick by 7, starting near the top of the 32-bit range.
    RandomToken token([&] { return tick += 7; });
    for (int i = 0; i < 500; ++i) {
        const GbkText t = token();
        ASSERT_EQ(t.size(), 12u);
        for (const char c : t)
            ASSERT_TRUE(table.count(c)) << t;
    }
}

} // namespace
