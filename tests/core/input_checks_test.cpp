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
    const InputRefusal widthNoNumber{CheckedInput::PosterWidth, text("亲，海报宽度不是数字：「19a0」\n第3个字符是字母 a。")};
    const InputRefusal widthZero{CheckedInput::PosterWidth, text("亲，海报宽度不能为 0 哦！")};
    const InputRefusal heightZero{CheckedInput::PosterHeight, text("亲，海报高度不能为 0 哦！")};
    const Case cases[] = {
        {"1920", "500", "0", "3", std::nullopt},
        {"１９２０", "500.5", "10", ".5", std::nullopt},
        {"19a0", "500", "0", "3", widthNoNumber},
        {"19a0", "5OO", "x", "y", widthNoNumber}, // the first in the window's order
        {"1920", "5OO", "0", "3",
         InputRefusal{CheckedInput::PosterHeight, text("亲，海报高度不是数字：「5OO」\n第2、3个字符是字母 O，不是数字 0。")}},
        {"1920", "500", "-5", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙不是数字：「-5」\n第1个字符是减号“-”。")}},
        {"1920", "500", "0", "abc",
         InputRefusal{CheckedInput::Interval, text("亲，间隔时间不是数字：「abc」\n第1个字符是字母 a；第2个字符是字母 b；第3个字符是字母 c。")}},
        {"", "500", "0", "3", InputRefusal{CheckedInput::PosterWidth, text("亲，海报宽度还没有填写哦！")}},
        {"1920", "500", "", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙还没有填写哦！")}},
        {"0", "0", "x", "3", InputRefusal{CheckedInput::ModuleGap, text("亲，模块间隙不是数字：「x」\n第1个字符是字母 x。")}},
        {"0.0", "500", "0", "3", widthZero},
        {"0", "0", "0", "3", widthZero}, // the width first, as the fields go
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
        EXPECT_EQ(checkSizesAndNumbers(request), c.refusal) << c.width << " " << c.height << " " << c.gap << " " << c.interval;
    }
}

// In the window's font "5OO" looks like 500 and "l920" like 1920: the message says which
// characters are no digits and what they are, by their places, each kind once.
TEST(WhyNoNumber, NamesEachKindOfCharacterByItsPlaces)
{
    const std::pair<const char*, const char*> cases[] = {
        {"500", ""},
        {"5OO", "第2、3个字符是字母 O，不是数字 0。"},
        {"l920", "第1个字符是字母 l，不是数字 1。"},
        {"5oo", "第2、3个字符是字母 o，不是数字 0。"},
        {"５ＯＯ", "第2、3个字符是全角字母 Ｏ，不是数字 0。"},
        {" 500", "第1个字符是空格。"},
        {"500　", "第4个字符是全角空格。"},
        {"1。5", "第2个字符是句号“。”，不是小数点“.”。"},
        {"1,920", "第2个字符是逗号“,”。"},
        {"500px", "第4个字符是字母 p；第5个字符是字母 x。"},
        {"1.2.3", "小数点只能有一个。"},
        {".", "里面没有数字。"},
        {"五百", "第1个字符是“五”；第2个字符是“百”。"},
        {"OOOOO", "第1、2、3……个字符是字母 O，不是数字 0。"},
        {"abcde", "第1个字符是字母 a；第2个字符是字母 b；第3个字符是字母 c……"},
    };
    for (const auto& [number, why] : cases)
        EXPECT_EQ(whyNoNumber(text(number)), text(why)) << number;
}

// An owner's text in a message is cut after a whole character, so that an address pasted into a
// size field does not make the box as wide as the screen.
TEST(CheckSizesAndNumbers, ALongTextIsQuotedInPart)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    request.posterWidthText = "http://img.test/" + text("海报") + std::string(200, 'x');
    const std::optional<InputRefusal> refusal = checkSizesAndNumbers(request);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->message.starts_with(text("亲，海报宽度不是数字：「") + "http://img.test/" + text("海报") +
                                             std::string(20, 'x') + text("…」\n")))
        << gbkToUtf8(refusal->message);
    request.posterWidthText = std::string(39, '1') + text("海");
    EXPECT_TRUE(checkSizesAndNumbers(request)->message.starts_with(text("亲，海报宽度不是数字：「") + std::string(39, '1') +
                                                                   text("…」")))
        << "a character that would pass the bound is left out whole";
}

// The standard refusals, each with the field to go to; a half-filled slide is named with what it
// lacks on a second line under the standard message.
TEST(CheckCarouselRequestNamed, TheFieldAndTheSlide)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    EXPECT_EQ(checkCarouselRequestNamed(request), std::nullopt);

    request.slides[3].linkAddress = "http://shop.test/";
    EXPECT_EQ(checkCarouselRequestNamed(request),
              (InputRefusal{CheckedInput::Image, text("亲，你好像信息没写全哦！或者写错了！\n第4组：有链接，没有图片地址"), 4}));
    request.slides[1].linkAddress.clear();
    EXPECT_EQ(checkCarouselRequestNamed(request),
              (InputRefusal{CheckedInput::Link, text("亲，你好像信息没写全哦！或者写错了！\n第2组：有图片地址，没有链接"), 2}))
        << "the first half-filled slide";

    request = threeSlideRequest(CarouselStyle::Handle);
    request.posterHeightText.clear();
    request.slides[0] = {};
    EXPECT_EQ(checkCarouselRequestNamed(request), (InputRefusal{CheckedInput::PosterHeight, text("亲，海报高度忘了吧？")}));
    request.posterHeightText = "500";
    EXPECT_EQ(checkCarouselRequestNamed(request), (InputRefusal{CheckedInput::Image, text("亲，你啥都没填写还生什么代码哦！"), 1}));
}

} // namespace
