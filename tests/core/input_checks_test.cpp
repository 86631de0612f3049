#include "core/input_checks.h"
#include "core/messages.h"
#include "tests/core/request_fixture.h"

#include <gtest/gtest.h>

namespace {

// The blanks around a number and its sign are refused like letters: the owner sees the field,
// and a number the browser would read differently (" 500", "+5") never reaches the code.
TEST(PlainNumber, DigitsAndOnePointOnly)
{
    const std::pair<std::string, std::optional<GbkText>> cases[] = {
        {"500", "500"},
        {"1920", "1920"},
        {"0", "0"},
        {"007", "007"},
        {"1.5", "1.5"},
        {".5", ".5"},
        {"5.", "5."},
        {"１９２０", "1920"},  // full-width digits
        {"３．５", "3.5"},     // and the full-width point
        {"1９2０", "1920"},
        {"19a0", std::nullopt},
        {"5OO", std::nullopt}, // letters O for zeros
        {"abc", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"．", std::nullopt},
        {" 500", std::nullopt},
        {"500 ", std::nullopt},
        {"　500", std::nullopt}, // a full-width space
        {"5 00", std::nullopt},
        {"1e3", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"－５", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1．2.3", std::nullopt},
        {"500px", std::nullopt},
        {"1,5", std::nullopt},
        {"1。5", std::nullopt}, // an ideographic full stop is no point
        {"0x10", std::nullopt},
    };
    for (const auto& [text, ascii] : cases)
        EXPECT_EQ(plainNumber(utf8ToGbk(text)), ascii) << '"' << text << '"';
    // A lone lead byte after digits, and a full-width character other than a digit or point.
    EXPECT_EQ(plainNumber("12\xA3"), std::nullopt);
    EXPECT_EQ(plainNumber("\xA3\xC1"), std::nullopt); // a full-width A
}

TEST(PlainNumber, TheRequestCarriesTheAsciiForm)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
    request.posterWidthText = utf8ToGbk("１９２０");
    request.posterHeightText = utf8ToGbk("５００．５");
    request.moduleGapText = utf8ToGbk("１０ ");  // no plain number: kept as typed, for the check to name
    request.intervalText = "3";
    useAsciiNumbers(request);
    EXPECT_EQ(request.posterWidthText, "1920");
    EXPECT_EQ(request.posterHeightText, "500.5");
    EXPECT_EQ(request.moduleGapText, utf8ToGbk("１０ "));
    EXPECT_EQ(request.intervalText, "3");
}

GbkText text(std::string_view utf8) { return utf8ToGbk(utf8); }

TEST(CheckSizesAndNumbers, RefusalsInTheirOrderNameTheField)
{
    struct Case {
        const char* width;
        const char* height;
        const char* gap;
        const char* interval;
        std::optional<InputRefusal> refusal;
    };
    const InputRefusal widthNoNumber{CheckedInput::PosterWidth, text("亲，海报宽度不是数字：19a0")};
    const InputRefusal widthZero{CheckedInput::PosterWidth, text("亲，海报宽度不能为 0 哦！")};
    const InputRefusal heightZero{CheckedInput::PosterHeight, text("亲，海报高度不能为 0 哦！")};
    const Case cases[] = {
        {"1920", "500", "0", "3", std::nullopt},
        {"１９２０", "500.5", "10", ".5", std::nullopt},
        {"19a0", "500", "0", "3", widthNoNumber},
        {"19a0", "5OO", "x", "y", widthNoNumber}, // the first in the window's order
        {"1920", "5OO", "0", "3", InputRefusal{CheckedInput::PosterHeight, text("亲，海报高度不是数字：5OO")}},
        {"1920", "500", "-5", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙不是数字：-5")}},
        {"1920", "500", "0", "abc", InputRefusal{CheckedInput::Interval, text("亲，间隔时间不是数字：abc")}},
        {"", "500", "0", "3", InputRefusal{CheckedInput::PosterWidth, text("亲，海报宽度还没有填写哦！")}},
        {"1920", "500", "", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙还没有填写哦！")}},
        {"0", "0", "x", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙不是数字：x")}},
        {"0.0", "500", "0", "3", widthZero},
        {"1920", "０", "0", "3", heightZero},
        {"1920", "000", "0", "3", heightZero},
        {"1920", "0.5", "0", "3", std::nullopt},
        {"1920", "500", "0", "0", std::nullopt}, // an interval of 0 is the owner's choice
    };
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
        request.posterWidthText = text(c.width);
        request.posterHeightText = text(c.height);
        request.moduleGapText = text(c.gap);
        request.intervalText = text(c.interval);
        const std::string where = std::string(c.width) + " " + c.height + " " + c.gap + " " + c.interval;
        EXPECT_EQ(checkSizesAndNumbers(request, PosterSize::FromFirstPicture), c.refusal) << where;
        EXPECT_EQ(checkSizesAndNumbers(request, PosterSize::AsGiven), c.refusal) << where;
    }
}

// A width and a height of 0 are what the window writes when the first picture did not load: the
// window names the picture, the command line, which takes the size as given, the width.
TEST(CheckSizesAndNumbers, ASizeOfNothingIsAPictureThatDidNotLoad)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    request.posterWidthText = "0";
    request.posterHeightText = "0";
    EXPECT_EQ(checkSizesAndNumbers(request, PosterSize::FromFirstPicture),
              (InputRefusal{CheckedInput::FirstImage, text("亲，第一张图片没有加载成功，海报尺寸读不到，请检查图片1地址！")}));
    EXPECT_EQ(checkSizesAndNumbers(request, PosterSize::AsGiven),
              (InputRefusal{CheckedInput::PosterWidth, text("亲，海报宽度不能为 0 哦！")}));
}

// An owner's text in a message is cut after a whole character, so that an address pasted into a
// size field does not make the box as wide as the screen.
TEST(CheckSizesAndNumbers, ALongTextIsQuotedInPart)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    request.posterWidthText = "http://img.test/" + text("海报") + std::string(200, 'x');
    const std::optional<InputRefusal> refusal = checkSizesAndNumbers(request, PosterSize::FromFirstPicture);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, text("亲，海报宽度不是数字：") + "http://img.test/" + text("海报") +
                                    std::string(20, 'x') + text("…"));
    request.posterWidthText = std::string(39, '1') + text("海");
    EXPECT_EQ(checkSizesAndNumbers(request, PosterSize::FromFirstPicture)->message,
              text("亲，海报宽度不是数字：") + std::string(39, '1') + text("…"))
        << "a character that would pass the bound is left out whole";
}

} // namespace
