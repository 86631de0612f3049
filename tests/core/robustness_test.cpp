/*
 * Feeds random short byte strings, sometimes ending in a lone lead byte, into every field of a
 * request and into the conversion and replacement helpers. Each call must return. A request the
 * checks refuse is patched until it passes; every request then generates code that starts with the
 * height div and carries the given token.
 */
#include "core/background_rule.h"
#include "core/carousel_generators.h"
#include "core/numbers.h"
#include "core/replace_many.h"
#include "tests/core/request_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Arbitrary bytes in every text give a result or a refusal, never a crash; run it under the
// sanitizer build (PELMORA_SANITIZE) to catch reads past the end as well.
class ArbitraryBytes : public ::testing::Test {
protected:
    // A fixed seed makes a failing round repeat on every run.
    std::mt19937 random{20261212};

    GbkText bytes()
    {
        std::uniform_int_distribution<int> length(0, 12);
        std::uniform_int_distribution<int> byte(0, 255);
        GbkText text(static_cast<size_t>(length(random)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        // About three texts in ten end in a lone lead byte.
        if (std::bernoulli_distribution(0.3)(random))
            text += '\xA3'; // a lone lead byte at the end
        return text;
    }
};

TEST_F(ArbitraryBytes, EveryGeneratorGivesCodeOrARefusal)
{
    int generated = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        CarouselRequest request;
        // round % 3 and round % 5 step through the enum values 0 to 2 and 0 to 4.
        request.style = static_cast<CarouselStyle>(round % 3);
        request.effect = static_cast<CarouselEffect>(round % 5);
        request.shopKind = round % 2 ? ShopKind::Tmall : ShopKind::Taobao;
        request.handleIndex = round % 11; // out-of-range handles included
        request.posterWidthText = bytes();
        request.posterHeightText = bytes();
        request.moduleGapText = bytes();
        request.intervalText = bytes();
        for (SlideEntry& slide : request.slides)
            slide = {bytes(), bytes()};
        request.leftArrowAddress = bytes();
        request.rightArrowAddress = bytes();
        if (checkCarouselRequest(request)) {
            ++refused;
            // Every slide gets a one-character image and a link ending in a lone lead byte, and an
            // empty height gets a lone lead byte. The assertion that follows requires the patched
            // request to pass.
            request.slides.fill({"\xB0", "a\xA3"});
            if (request.posterHeightText.empty())
                request.posterHeightText = "\xA3";
        }
        ASSERT_EQ(checkCarouselRequest(request), std::nullopt);
        LayoutValues layout;
        computeLayoutValues(request, layout);
        const GbkText code = generateCarouselCode(request, layout, "zzzzzzzzzzzz");
        ASSERT_EQ(code.rfind("<div style=\"height:", 0), 0u);
        ASSERT_NE(code.find("zzzzzzzzzzzz"), GbkText::npos);
        ++generated;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(generated, 3000);
}

TEST_F(ArbitraryBytes, ConversionsAndReplacementAcceptAnything)
{
    for (int round = 0; round < 3000; ++round) {
        const GbkText text = bytes() + bytes();
        const double number = textToNumber(text);
        EXPECT_FALSE(numberToText(number).empty());
        const GbkText search = bytes();
        // No count limit, start from 0 to 4, and the case option alternating by round.
        const GbkText replaced = replaceMany(text, std::nullopt, round % 5, round % 2, {{{search, "#"}}});
        if (search.empty()) {
            EXPECT_EQ(replaced, text);
        }
        // A non-empty text never converts to an empty one in either direction.
        EXPECT_FALSE(gbkToUtf8(text).empty() && !text.empty());
        EXPECT_FALSE(utf8ToGbk(text).empty() && !text.empty());
        // When checkBackgroundAddress gives a false result, the CSS must quote the text unchanged
        // at byte 26.
        if (!checkBackgroundAddress(text, HttpsAddresses::Accepted)) {
            EXPECT_EQ(backgroundCss(text).find(text), 26u);
        }
    }
}

} // namespace
