/*
 * Tests generateCarouselCode for the handle, arrow and thumbnail styles: whole codes byte for
 * byte, where the handle row and the arrow frame are placed for a given poster width, and how
 * owner texts, the effect, the interval and the token reach the code. Each test starts from
 * threeSlideRequest, marks the filled slides with fillSlides, and computes a LayoutValues for the
 * request before generating, since the code is made from both. The last tests compare the improved
 * code with the standard code and check that two generations differ only in their tokens.
 */
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/random_token.h"
#include "tests/core/request_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A fixed token, so the expected texts can spell out every class name that carries it.
const GbkText token = "1hdhm248bfjn";

// Computes a fresh layout for the request, then the standard code; callers pass another token to
// see where the token lands.
GbkText generate(const CarouselRequest& request, const GbkText& withToken = token)
{
    LayoutValues layout;
    computeLayoutValues(request, layout);
    return generateCarouselCode(request, layout, withToken);
}

// Counts non-overlapping matches, each search resuming after the end of the last: aa in aaaa
// counts 2.
size_t occurrences(const GbkText& text, const GbkText& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != GbkText::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Three slides in the handle style, the whole code byte for byte: a frame 479 pixels high
// (500 - 21 + gap 0) shifted left by half the 1920-pixel poster, and three handles in a list
// 66 pixels wide whose 64-pixel row is centred at (1920 - 64) / 2 = 928.
TEST(HandleCarousel, ThreeSlidesByteForByte)
{
    // Handle look 1's address fills all six handle backgrounds: three at 0 -20px in the lower list
    // and three at 0 0 in the navigation list.
    const std::string H(handleAddress(1));
    const GbkText expected =
        "<div style=\"height:479px;\">\r\n"
        "<div class=\"footer-more-trigger sn-msg-box\" style=\"width:1920px; height:500px; border:0; padding:0; "
        "right:auto; z-index:1; top:auto; left:50%;\">\r\n"
        "<div class=\"footer-more-trigger sn-msg-box\" style=\"width:1920px; height:500px; border:0; right:auto; "
        "z-index:1; padding:0; top:auto; left:-960px;\"><div class=\"J_TWidget\" data-widget-type=\"Carousel\" "
        "data-widget-config=\"{'effect':'scrollx','easing':'easeOutStrong','interval':'3','contentCls':'content_"
        "1hdhm248bfjn','navCls':'nav_1hdhm248bfjn','autoplay':true,'activeTriggerCls':'hidden'}\" "
        "style=\"height:500px; overflow:hidden;\"><ul class=\"content_1hdhm248bfjn\">"
        "<li style=\"width:1920px; height:500px;\"><a href=\"http://shop.test/k1\" target=\"_blank\"><img "
        "src=\"http://img.test/i1.jpg\" /></a></li>\r\n"
        "<li style=\"width:1920px; height:500px;\"><a href=\"http://shop.test/k2\" target=\"_blank\"><img "
        "src=\"http://img.test/i2.jpg\" /></a></li>\r\n"
        "<li style=\"width:1920px; height:500px;\"><a href=\"http://shop.test/k3\" target=\"_blank\"><img "
        "src=\"http://img.test/i3.jpg\" /></a></li>\r\n"
        "</ul><ul class=\"footer-more-trigger sn-msg-box\" style=\"width:66px; height:20px; z-index:98; padding:0; "
        "border:0;right:auto; top:auto; left:928px; bottom:15px;\">"
        "<li style=\"width:20px;height:20px; background:url(" + H + ") 0 -20px;display:block; float:left; "
        "margin-right:2px;\"></li>"
        "<li style=\"width:20px; height:20px; display:block;background:url(" + H + ") 0 -20px;float:left; "
        "margin-right:2px;\"></li>"
        "<li style=\"width:20px; height:20px; display:block;background:url(" + H + ") 0 -20px;float:left; "
        "margin-right:2px;\"></li>"
        "</ul><ul class=\"nav_1hdhm248bfjn footer-more-trigger sn-msg-box\" style=\"width:66px; height:20px; "
        "right:auto; z-index:99; padding:0; border:0;top:auto; left:928px; bottom:15px;\">"
        "<li class=\"hidden\" style=\"width:20px;background:url(" + H + ") 0 0;height:20px; display:block; "
        "float:left; margin-right:2px;\"></li>"
        "<li style=\"width:20px; height:20px; display:block;background:url(" + H + ") 0 0;float:left; "
        "margin-right:2px;\"></li>"
        "<li style=\"width:20px; height:20px; display:block;background:url(" + H + ") 0 0;float:left; "
        "margin-right:2px;\"></li>"
        "</ul></div></div></div></div>";
    EXPECT_EQ(generate(threeSlideRequest(CarouselStyle::Handle)), expected);
}

TEST(HandleCarousel, RowsFollowTheWrittenSlides)
{
    struct Case {
        std::vector<int> filled;
        GbkText width;
        size_t handles;
        GbkText rowWidth, rowLeft;
    };
    // The row is 22 pixels per handle (20 wide plus a 2-pixel margin), and its left edge is (width
    // − (22n − 2)) / 2. For one handle that is (1920 − 20) / 2 = 950. Width 1921 with three
    // handles keeps the half: (1921 − 64) / 2 = 928.5. An empty width counts as 0, giving (0 − 20)
    // / 2 = −10.
    const Case cases[] = {
        {{1}, "1920", 1, "22", "950"},       {{1, 2}, "1920", 2, "44", "939"},
        {{1, 2, 3}, "1920", 3, "66", "928"}, {{1, 2, 3, 4}, "1920", 4, "88", "917"},
        {{1, 2, 4, 5, 6}, "1920", 5, "110", "906"},
        {{1, 2, 3, 4, 5, 6}, "1920", 6, "132", "895"},
        {{1, 2, 3}, "1921", 3, "66", "928.5"},
        {{1, 2, 3}, "40", 3, "66", "-12"},   // narrower than the row
        {{1}, "", 1, "22", "-10"},
    };
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
        fillSlides(request, c.filled);
        request.posterWidthText = c.width;
        const GbkText code = generate(request);
        const GbkText row = "width:" + c.rowWidth + "px; height:20px;";
        // The lower list and the navigation list carry the same width and position, hence two of
        // each.
        EXPECT_EQ(occurrences(code, row), 2u) << c.width << " " << c.handles;
        EXPECT_EQ(occurrences(code, "left:" + c.rowLeft + "px; bottom:15px;"), 2u) << c.width << " " << c.handles;
        EXPECT_EQ(occurrences(code, ") 0 -20px;"), c.handles);
        EXPECT_EQ(occurrences(code, ") 0 0;"), c.handles);
        // Only the navigation's first handle starts with the hidden class, however many slides
        // there are.
        EXPECT_EQ(occurrences(code, "<li class=\"hidden\""), 1u);
        // Each written slide ends its list item with a line break; empty slides add nothing.
        EXPECT_EQ(occurrences(code, "\" /></a></li>\r\n"), c.handles);
    }
}

TEST(HandleCarousel, SkippedSlidesLeaveNoTrace)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    fillSlides(request, {1, 3, 6});
    const GbkText code = generate(request);
    // Slides 1, 3 and 6 follow one another directly, and the last closes the list; no list item
    // stands for the empty slides.
    EXPECT_THAT(code, HasSubstr("src=\"http://img.test/i1.jpg\" /></a></li>\r\n<li style=\"width:1920px; "
                                "height:500px;\"><a href=\"http://shop.test/k3\""));
    EXPECT_THAT(code, HasSubstr("src=\"http://img.test/i3.jpg\" /></a></li>\r\n<li style=\"width:1920px; "
                                "height:500px;\"><a href=\"http://shop.test/k6\""));
    EXPECT_THAT(code, HasSubstr("src=\"http://img.test/i6.jpg\" /></a></li>\r\n</ul>"));
}

TEST(HandleCarousel, WidthHeightAndHandleAsEntered)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    // The width is read as a number and written whole, 1920.9 giving 1920. The height text goes
    // into the styles as typed, leading space included, while the outer frame still gets 479 from
    // the height read as 500.
    request.posterWidthText = "1920.9";
    request.posterHeightText = " 500";
    request.handleIndex = 7;
    const GbkText code = generate(request);
    EXPECT_THAT(code, HasSubstr("<div style=\"height:479px;\">"));
    EXPECT_EQ(occurrences(code, "width:1920px; height: 500px;"), 5u); // two blocks, three slides
    EXPECT_EQ(occurrences(code, "<li style=\"width:1920px; height: 500px;\">"), 3u);
    EXPECT_THAT(code, HasSubstr("style=\"height: 500px; overflow:hidden;\""));
    // Handle look 7 replaces every handle address, and no other url( is written.
    EXPECT_EQ(occurrences(code, "url(" + GbkText(handleAddress(7)) + ")"), 6u);
    EXPECT_EQ(occurrences(code, "url("), 6u);
}

TEST(HandleCarousel, NoNumberWidthGivesZeroAfterTheFixedMinus)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Handle);
    request.posterWidthText = "abc";
    const GbkText code = generate(request);
    // abc reads as width 0, so the inner block is 0 wide and shifted left:-0px, the minus being
    // part of the template.
    EXPECT_THAT(code, HasSubstr("style=\"width:0px; height:500px; border:0; right:auto; z-index:1; padding:0; "
                                "top:auto; left:-0px;\""));
}

// The arrow style's code for three slides up to the end of the slide list, for a shop column
// `shopWidth` pixels wide and a frame moved to `shift`.
GbkText arrowHead(const GbkText& shopWidth, const GbkText& shift)
{
    // shopWidth sizes the widget and the arrow strip, and shift only places the frame; the arrows
    // sit 100 pixels beyond the strip's ends, and the images and links are those of
    // threeSlideRequest.
    return "<div style=\"height:479px;\">\r\n\t<div class=\"J_TWidget footer-more-trigger sn-msg-box\" "
           "data-widget-config=\"{'navCls':'zq-nav1hdhm248bfjn','contentCls':'zq-content1hdhm248bfjn',"
           "'effect':'scrollx','easing':'easeOutStrong','interval':'3','circular': true,'prevBtnCls':'mall-prev"
           "1hdhm248bfjn','nextBtnCls':'mall-next1hdhm248bfjn','disableBtnCls':'disable','duration':0.5,"
           "'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}\" data-widget-type=\"Carousel\" "
           "style=\"margin:0;padding:0;border:0;left:auto;top:auto;right:auto;width:" + shopWidth +
           "px;height:500px;\">\r\n\t\t<div class=\"zq-kuang1hdhm248bfjn clearfix footer-more-trigger sn-msg-box\" "
           "style=\"width:1920px;height:500px;margin:0;padding:0;border:0;left:" + shift +
           "px;top:-1px;right:auto;overflow:hidden;\"> "
           "<div class=\"J_TWidget\" data-widget-config=\"{'trigger':'.zq-content1hdhm248bfjn', "
           "'align':{'node':'.zq-kuang1hdhm248bfjn', 'offset':[0,-50], 'points':['cc','cc']}}\" "
           "data-widget-type=\"Popup\">\r\n  <div style=\"width:" + shopWidth + "px;height:1px;\">\r\n"
           "  <a class=\"mall-prev1hdhm248bfjn footer-more-trigger sn-msg-box\" style=\"margin:0;padding:0;border:0;"
           "left:-100px;top:auto;right:auto;cursor:pointer;\">\r\n  <img src=\"http://img.test/left.png\" />\r\n"
           "  </a>\r\n  <a class=\"mall-next1hdhm248bfjn footer-more-trigger sn-msg-box\" style=\"margin:0;"
           "padding:0;border:0;left:auto;top:auto;right:-100px;cursor:pointer;\" >\r\n  <img "
           "src=\"http://img.test/right.png\" />\r\n  </a>\r\n  </div>\r\n</div>"
           " <ul class=\"zq-content1hdhm248bfjn\" style=\"z-index:30;\">"
           " <li style=\"width:1920px;height:500px;display:block;\"><a href=\"http://shop.test/k1\" "
           "target=\"_blank\"><img src=\"http://img.test/i1.jpg\" /></a></li>"
           " <li style=\"width:1920px;height:500px;display:block;\"><a href=\"http://shop.test/k2\" "
           "target=\"_blank\"><img src=\"http://img.test/i2.jpg\" /></a></li>"
           " <li style=\"width:1920px;height:500px;display:block;\"><a href=\"http://shop.test/k3\" "
           "target=\"_blank\"><img src=\"http://img.test/i3.jpg\" /></a></li></ul>";
}

// What follows the slide list in the arrow style; the thumbnail style puts its two bars between
// the list and this.
const GbkText arrowClosing = "</div>\r\n\t</div>\r\n</div>\r\n";

// The 1920-pixel frame moves left by half of what it is wider than the shop column: 485 pixels
// in a Taobao shop (950), 465 in a Tmall shop (990).
TEST(ArrowCarousel, ThreeSlidesByteForByteTaobaoAndTmall)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
    EXPECT_EQ(generate(request), arrowHead("950", "-485") + arrowClosing);
    request.shopKind = ShopKind::Tmall;
    EXPECT_EQ(generate(request), arrowHead("990", "-465") + arrowClosing);
}

TEST(ArrowCarousel, CentringOffset)
{
    struct Case {
        GbkText width;
        ShopKind shop;
        const char* framePiece;
    };
    // The frame moves left by (poster − shop) / 2, truncated toward zero: 1921 in a 950 column
    // gives 485.5, so -485, and 949 gives −0.5, so 0, still written -0. A negative amount is
    // written without the minus, as a move right: 750 gives left:100px, and an empty width, read
    // as 0, in a 990 column gives 495.
    const Case cases[] = {
        {"1920", ShopKind::Taobao, "border:0;left:-485px;top:-1px;"},
        {"1921", ShopKind::Taobao, "border:0;left:-485px;top:-1px;"},
        {"1920", ShopKind::Tmall, "border:0;left:-465px;top:-1px;"},
        {"950", ShopKind::Taobao, "border:0;left:-0px;top:-1px;"},
        {"951", ShopKind::Taobao, "border:0;left:-0px;top:-1px;"},
        // Narrower posters move right by the offset's size, never "left:--".
        {"750", ShopKind::Taobao, "border:0;left:100px;top:-1px;"},
        {"949", ShopKind::Taobao, "border:0;left:-0px;top:-1px;"}, // -0.5 truncates to 0
        {"", ShopKind::Tmall, "border:0;left:495px;top:-1px;"},
        {"abc", ShopKind::Taobao, "border:0;left:475px;top:-1px;"},
    };
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
        request.posterWidthText = c.width;
        request.shopKind = c.shop;
        const GbkText code = generate(request);
        EXPECT_THAT(code, HasSubstr(c.framePiece)) << c.width;
        EXPECT_THAT(code, Not(HasSubstr("left:--")));
        // The outer frame's width is the width text as typed, unlike the shift, which is computed.
        EXPECT_THAT(code, HasSubstr("style=\"width:" + c.width + "px;height:500px;margin:0;"));
    }
}

TEST(ArrowCarousel, SlideListInSlideOrder)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
    fillSlides(request, {1, 2, 4});
    const GbkText code = generate(request);
    EXPECT_EQ(occurrences(code, " <li style="), 3u);
    // Slide 4 comes straight after slide 2, and the last written slide closes the list and the
    // frame at once.
    EXPECT_THAT(code, HasSubstr("i2.jpg\" /></a></li> <li style=\"width:1920px;height:500px;display:block;\"><a "
                                "href=\"http://shop.test/k4\""));
    EXPECT_THAT(code, HasSubstr("i4.jpg\" /></a></li></ul></div>\r\n\t</div>\r\n</div>\r\n"));

    fillSlides(request, {1, 2, 3, 4, 5, 6});
    const GbkText six = generate(request);
    EXPECT_EQ(occurrences(six, " <li style="), 6u);
    // With all six slides filled, the order also holds at the end of the list.
    EXPECT_LT(six.find("k5\""), six.find("k6\""));
}

TEST(ArrowCarousel, EmptyArrowAddressesGiveEmptySources)
{
    CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
    request.leftArrowAddress.clear();
    request.rightArrowAddress.clear();
    // Both arrow images are still written, each with an empty src.
    EXPECT_EQ(occurrences(generate(request), "<img src=\"\" />"), 2u);
}

// The arrow style's code followed by two bars of the three slides' thumbnails; the second bar
// is the carousel's navigation.
TEST(ThumbnailCarousel, ThreeSlidesByteForByte)
{
    // A thumbnail's opening; its src follows the style attribute with no space between, which is
    // why the counts below look for "src=".
    const GbkText thumbnail = "<img style=\"width:10%;display:inline-block;border-bottom:#33CCFF 2px solid;"
                              "border-left:#33CCFF 2px solid;border-top:#33CCFF 2px solid;border-right:#33CCFF "
                              "2px solid;cursor:pointer;margin: 0 5px 0 5px;\"src=\"";
    const GbkText thumbnails = thumbnail + "http://img.test/i1.jpg\" />" + thumbnail + "http://img.test/i2.jpg\" />" +
                               thumbnail + "http://img.test/i3.jpg\" />";
    // The two bars differ only in whitespace, the first's empty class against the second's
    // navigation class with the token, and z-index 35 against 36.
    const GbkText expected =
        arrowHead("950", "-485") +
        "<div class=\"footer-more-trigger sn-msg-box\" style=\"width:100%;height:auto;margin:0;padding:0px;border:0;"
        "top:auto;left:auto;right:auto;bottom:0px;z-index:35;\">\r\n            \r\n            <div class=\"\" "
        "style=\"text-align:center;padding:5px;width:100%\">" + thumbnails + "</div></div>"
        "    <div class=\"footer-more-trigger sn-msg-box\" style=\"width:100%;height:auto;margin:0;padding:0px;"
        "border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">            \r\n            <div "
        "class=\"zq-nav1hdhm248bfjn\" style=\"text-align:center;padding:5px;width:100%\">" + thumbnails +
        "</div></div>" + arrowClosing;
    EXPECT_EQ(generate(threeSlideRequest(CarouselStyle::Thumbnails)), expected);
}

TEST(ThumbnailCarousel, ThumbnailsMatchTheWrittenSlides)
{
    const std::pair<std::vector<int>, size_t> cases[] = {{{1}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3, 4, 5, 6}, 6}};
    for (const auto& [filled, count] : cases) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Thumbnails);
        fillSlides(request, filled);
        const GbkText code = generate(request);
        // Each filled slide gives one thumbnail in each bar, so twice the count, and one slide
        // list item.
        EXPECT_EQ(occurrences(code, "\"src=\""), 2 * count);
        EXPECT_EQ(occurrences(code, " <li style="), count);
        // The navigation class appears in the widget configuration and on the second bar, nowhere
        // else.
        EXPECT_EQ(occurrences(code, "zq-nav1hdhm248bfjn"), 2u);
        EXPECT_EQ(occurrences(code, "<div class=\"\" style"), 1u);
    }
}

TEST(Generators, PlaceholderReplacedInAnyCaseEverywhere)
{
    struct Case {
        CarouselStyle style;
        const char* placeholder;
        size_t count;       // occurrences in the templates
        size_t imageCopies; // how often the code writes a slide's image address
    };
    // count is how often the token stands in each style's templates: 4 in the handle code, 10 in
    // the arrow code, 11 with thumbnails.
    const Case cases[] = {{CarouselStyle::Handle, "vorna", 4, 1},
                          {CarouselStyle::Arrows, "-suijishu", 10, 1},
                          {CarouselStyle::Thumbnails, "-suijishu", 11, 3}};
    for (const Case& c : cases) {
        CarouselRequest request = threeSlideRequest(c.style);
        const GbkText plain = generate(request, "TOKEN");
        EXPECT_EQ(occurrences(plain, "TOKEN"), c.count);

        // Slide 2's addresses hold both placeholders in mixed case; the style's own placeholder
        // must be replaced in them as well, once in the link and once in each written copy of the
        // image.
        request.slides[1].imageAddress = "http://img.test/VoRnA-SuiJiShu.jpg";
        request.slides[1].linkAddress = "http://shop.test/VORNA-SUIJISHU";
        const GbkText code = generate(request, "TOKEN");
        EXPECT_EQ(occurrences(code, "TOKEN"), c.count + c.imageCopies + 1) << c.placeholder;
        GbkText lower = code;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Lowering the whole code shows that no case form of the placeholder is left.
        EXPECT_THAT(lower, Not(HasSubstr(c.placeholder)));
    }
}

// The carousel widget reads the effect, its easing and the interval from its configuration;
// the interval is written as typed, even when empty.
TEST(Generators, EffectAndIntervalReachTheWidgetConfiguration)
{
    // Elastic is the only effect written under another name: scrollx with the easing elasticBoth;
    // the others keep easeOutStrong.
    const std::pair<CarouselEffect, GbkText> effects[] = {
        {CarouselEffect::ScrollX, "'effect':'scrollx','easing':'easeOutStrong'"},
        {CarouselEffect::ScrollY, "'effect':'scrolly','easing':'easeOutStrong'"},
        {CarouselEffect::Fade, "'effect':'fade','easing':'easeOutStrong'"},
        {CarouselEffect::Elastic, "'effect':'scrollx','easing':'elasticBoth'"},
        {CarouselEffect::None, "'effect':'none','easing':'easeOutStrong'"},
    };
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        for (const auto& [effect, configuration] : effects) {
            // An empty interval is written as empty quotes, with no default put in its place.
            for (const GbkText interval : {"5", ""}) {
                CarouselRequest request = threeSlideRequest(style);
                request.effect = effect;
                request.intervalText = interval;
                const GbkText code = generate(request);
                EXPECT_EQ(occurrences(code, configuration + ",'interval':'" + interval + "',"), 1u)
                    << configuration << " interval " << interval;
                // Each style's configuration holds a single effect entry.
                EXPECT_EQ(occurrences(code, "'effect':"), 1u);
            }
        }
    }
}

// A `"` in an owner's text never ends the attribute that holds it: each field's text is written
// with `&quot;` in its place, and the code is exactly that of the same text typed with `&quot;`,
// so nothing else moves. `&`, `'`, `<`, `>` and Chinese stay as they are.
TEST(Generators, AQuoteInAnOwnersTextIsWrittenAsAnEntity)
{
    struct Field {
        const char* name;
        void (*set)(CarouselRequest&, const GbkText&);
    };
    // A setter per field lets one loop put the same text into any of the seven owner fields.
    const Field fields[] = {
        {"image", [](CarouselRequest& r, const GbkText& t) { r.slides[1].imageAddress = t; }},
        {"link", [](CarouselRequest& r, const GbkText& t) { r.slides[0].linkAddress = t; }},
        {"width", [](CarouselRequest& r, const GbkText& t) { r.posterWidthText = t; }},
        {"height", [](CarouselRequest& r, const GbkText& t) { r.posterHeightText = t; }},
        {"interval", [](CarouselRequest& r, const GbkText& t) { r.intervalText = t; }},
        {"left arrow", [](CarouselRequest& r, const GbkText& t) { r.leftArrowAddress = t; }},
        {"right arrow", [](CarouselRequest& r, const GbkText& t) { r.rightArrowAddress = t; }},
    };
    // Starts with a number, as the width, height and interval are read for the layout.
    const GbkText head = utf8ToGbk("9海");
    const GbkText tail = utf8ToGbk("报 onerror=x'<>&amp;");
    for (const Field& field : fields) {
        size_t copies = 0;
        for (const auto& [style, styleName] : {std::pair{CarouselStyle::Handle, "handle"},
                                               std::pair{CarouselStyle::Arrows, "arrows"},
                                               std::pair{CarouselStyle::Thumbnails, "thumbnails"}}) {
            const auto codeWith = [&](const GbkText& text) {
                CarouselRequest request = threeSlideRequest(style);
                field.set(request, text);
                return generate(request);
            };
            const GbkText quoted = codeWith(head + "\"" + tail);
            // Typing Q in place of the quote counts how often this style writes the field as
            // typed; the quoted text must appear in entity form just as often, and its raw quote
            // nowhere.
            const size_t written = occurrences(codeWith(head + "Q" + tail), head + "Q" + tail);
            const std::string where = std::string(field.name) + ", " + styleName + " style";
            EXPECT_EQ(quoted, codeWith(head + "&quot;" + tail)) << where;
            EXPECT_EQ(occurrences(quoted, head + "&quot;" + tail), written) << where;
            EXPECT_EQ(quoted.find(head + "\""), GbkText::npos) << where;
            copies += written;
        }
        // Summed over the styles, because a field may be written as typed in some styles only: the
        // handle style writes the width whole.
        EXPECT_GT(copies, 0u) << field.name << " is written as typed in no style";
    }
}

// For a poster wide enough for its arrows, the improved code differs from the standard code in
// four places only: the arrow pop-up of the arrow and thumbnail styles names the mouse as its
// trigger type; with the effect "none" every written slide after the first starts hidden; the
// arrow style ends its frame with the widget's empty, hidden navigation; and the thumbnails of the
// lower bar, seen where the current slide's trigger hides, have a frame of their own colour.
// Undoing those changes gives the standard code back byte for byte, for every style and effect,
// and for a request without an effect box whose previous fragment was "none".
TEST(Generators, TheImprovedCodeChangesOnlyWhatItMends)
{
    const CodeOptions improved{.improved = true};
    const GbkText trigger = "'triggerType':'mouse', ";
    // Each pair is a slide's improved style and its standard form; the handle style ends that
    // style differently from the other two.
    const std::pair<GbkText, GbkText> hidden[] = {{"px; display:none;\">", "px;\">"},      // handle style
                                                  {"px;display:none;\">", "px;display:block;\">"}}; // the others
    const GbkText navigation = "<div class=\"zq-nav" + token + "\" style=\"display:none;\"></div>";
    const std::optional<CarouselEffect> effects[] = {CarouselEffect::ScrollX, CarouselEffect::ScrollY, CarouselEffect::Fade,
                                                     CarouselEffect::Elastic, CarouselEffect::None, std::nullopt};
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        for (const std::optional<CarouselEffect> effect : effects) {
            for (const std::vector<int>& filled : {std::vector<int>{1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6}}) {
                CarouselRequest request = threeSlideRequest(style);
                fillSlides(request, filled);
                // With no effect box checked, the fragment of the Generate before (here "none") stays.
                request.effect = effect.value_or(CarouselEffect::None);
                // Two calls on one layout: the first stores the none fragment, the second applies
                // the real effect. Where that effect is empty the stored fragment is the one
                // generated, which is why an empty effect counts as none below.
                LayoutValues layout;
                computeLayoutValues(request, layout);
                request.effect = effect;
                computeLayoutValues(request, layout);
                const bool none = !effect || *effect == CarouselEffect::None;
                const std::string where = "style " + std::to_string(static_cast<int>(style)) + ", effect " +
                                          (effect ? std::to_string(static_cast<int>(*effect)) : "kept") + ", " +
                                          std::to_string(filled.size()) + " slides";

                const GbkText standard = generateCarouselCode(request, layout, token);
                GbkText code = generateCarouselCode(request, layout, token, improved);
                EXPECT_EQ(occurrences(code, trigger), style == CarouselStyle::Handle ? 0u : 1u) << where;
                const auto& [hiddenPiece, shownPiece] = hidden[style == CarouselStyle::Handle ? 0 : 1];
                // With none, every written slide after the first is hidden: 0, 2 or 5 for one,
                // three or six slides.
                EXPECT_EQ(occurrences(code, hiddenPiece), none ? filled.size() - 1 : 0u) << where;
                // The first slide is shown whatever follows it.
                const size_t firstSlide = code.find(style == CarouselStyle::Handle ? "<ul class=\"content_" : "<ul class=\"zq-content");
                ASSERT_NE(firstSlide, GbkText::npos) << where;
                // From the slide list on, the first shown piece must come before the first hidden
                // one; with nothing hidden, find gives npos and the comparison holds.
                EXPECT_EQ(code.find(shownPiece, firstSlide) < code.find(hiddenPiece, firstSlide), true) << where;
                EXPECT_EQ(occurrences(code, navigation), style == CarouselStyle::Arrows ? 1u : 0u) << where;
                // The count is 4, 12 or 24 for one, three or six slides.
                EXPECT_EQ(occurrences(code, "#FF5000 2px solid"), style == CarouselStyle::Thumbnails ? 4 * filled.size() : 0u)
                    << where << ": the four sides of each thumbnail of the lower bar";

                // Each search resumes past the text just put in, so a replacement is never matched
                // again; with all four changes undone, the code must equal the standard code.
                for (const auto& [from, to] : {std::pair{trigger, GbkText()}, std::pair{hiddenPiece, shownPiece},
                                               std::pair{navigation, GbkText()}, std::pair{GbkText("#FF5000"), GbkText("#33CCFF")}})
                    for (size_t at = code.find(from); at != GbkText::npos; at = code.find(from, at + to.size()))
                        code.replace(at, from.size(), to);
                EXPECT_EQ(code, standard) << where;
            }
        }
    }
}

// The arrows stand 100 pixels beyond the ends of a strip as wide as the shop column: on a poster
// at least 200 pixels wider than the column they lie on it. The improved code keeps them on a
// narrower poster: inside the ends of a strip no wider than the poster. The standard code keeps
// the column's strip and the 100 pixels whatever the poster.
TEST(Generators, TheImprovedCodeKeepsTheArrowsOnANarrowPoster)
{
    // strip is the width of the strip the arrows hang from and reach their offset from its ends.
    // The improved strip is the shop column or the poster, read as a whole number, whichever is
    // narrower: 750.5 gives 750. The reach stays -100 only while the poster is at least 200 wider
    // than the column, so 1150 keeps it and 1149 brings the arrows 10 pixels inside.
    const struct {
        const char* width;
        ShopKind shop;
        const char* strip;
        const char* reach;
    } cases[] = {
        {"1920", ShopKind::Taobao, "950", "-100"},
        {"1150", ShopKind::Taobao, "950", "-100"},
        {"1149", ShopKind::Taobao, "950", "10"},
        {"990", ShopKind::Tmall, "990", "10"},
        {"950", ShopKind::Taobao, "950", "10"},
        {"750", ShopKind::Taobao, "750", "10"},
        {"750.5", ShopKind::Tmall, "750", "10"},
    };
    for (const CarouselStyle style : {CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        for (const auto& c : cases) {
            CarouselRequest request = threeSlideRequest(style);
            request.posterWidthText = c.width;
            request.shopKind = c.shop;
            LayoutValues layout;
            computeLayoutValues(request, layout);
            const GbkText code = generateCarouselCode(request, layout, token, {.improved = true});
            const std::string where = std::string(c.width) + (style == CarouselStyle::Arrows ? ", arrows" : ", thumbnails");
            EXPECT_EQ(occurrences(code, "data-widget-type=\"Popup\">\r\n  <div style=\"width:" + GbkText(c.strip) + "px;height:1px;\">"), 1u) << where;
            EXPECT_EQ(occurrences(code, "border:0;left:" + GbkText(c.reach) + "px;top:auto;right:auto;cursor:pointer;"), 1u) << where;
            EXPECT_EQ(occurrences(code, "left:auto;top:auto;right:" + GbkText(c.reach) + "px;cursor:pointer;"), 1u) << where;

            // The standard code keeps the column's strip and -100 for every width.
            const GbkText standard = generateCarouselCode(request, layout, token);
            EXPECT_EQ(occurrences(standard, "<div style=\"width:" + shopWidthText(c.shop) + "px;height:1px;\">"), 1u) << where;
            EXPECT_EQ(occurrences(standard, "left:-100px;top:auto;right:auto;cursor:pointer;"), 1u) << where;
        }
    }
}

TEST(Generators, TwoGenerationsDifferOnlyInTheToken)
{
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        const CarouselRequest request = threeSlideRequest(style);
        // The source returns 100000 on every call, yet the two tokens must differ.
        RandomToken randomToken([] { return 100000u; });
        const GbkText first = randomToken();
        const GbkText second = randomToken();
        ASSERT_NE(first, second);
        GbkText a = generate(request, first);
        const GbkText b = generate(request, second);
        ASSERT_NE(a, b);
        size_t at = 0;
        // Resuming after the inserted token keeps the loop from matching inside text just written;
        // the rewritten first code equals the second only if the token is the one difference.
        while ((at = a.find(first, at)) != GbkText::npos) {
            a.replace(at, first.size(), second);
            at += second.size();
        }
        EXPECT_EQ(a, b);
    }
}

} // namespace
