// The preview page: the code reaches the browser unchanged whatever it holds, the column has the
// shop's width, and only the maker's pictures the code names are carried.
#include "core/carousel_generators.h"
#include "core/fixed_addresses.h"
#include "core/preview_page.h"
#include "tests/core/request_fixture.h"
#include "tests/support/preview_page_reading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Every page in this file uses these runtime pieces: two scripts in order, one style sheet, the
// initialiser, and two pictures keyed by address with media type and bytes. Only the first
// picture's address is among handleAddresses, so a code naming that address shows which pictures
// the page carries.
const PreviewRuntime runtime{
    {"var first;", "var second;"},
    {".sheet{}"},
    "var initialiser;",
    {{handleAddresses[2], "image/png", std::string_view("\x89PNG\r\n", 6)},
     {samplePosterAddresses[0], "image/jpeg", "\xff\xd8jpeg"}},
};

// The next search starts one byte after the last hit, so overlapping occurrences are counted too.
std::size_t occurrences(const std::string& text, std::string_view piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// A fixed nonce lets the tests compare the content policy and each script's nonce attribute with a
// known text.
constexpr std::string_view nonce = "bm9uY2Ugb2YgdGhlIHRlc3Q=";

// previewPage needs the layout values as well as the request, so they are computed from the
// request first.
std::string pageOf(const CarouselRequest& request, const GbkText& code)
{
    LayoutValues layout;
    computeLayoutValues(request, layout);
    return previewPage(request, layout, code, runtime, nonce);
}

// The content policy's directive `name`, up to its ";".
std::string directive(const std::string& page, const std::string& name)
{
    const std::size_t policy = page.find("http-equiv=\"Content-Security-Policy\" content=\"");
    const std::size_t at = page.find(name + " ", policy);
    // Gives "(none)" when the policy tag or the name is missing, or when the name is found only
    // past the tag's closing ">", in the page body.
    if (policy == std::string::npos || at == std::string::npos || at > page.find('>', policy))
        return "(none)";
    // Stops at ";" or at the attribute's closing quote, so the last directive, which has no ";",
    // ends cleanly. For example "script-src 'nonce-X'; ..." gives "script-src 'nonce-X'".
    return page.substr(at, page.find_first_of(";\"", at) - at);
}

TEST(PreviewPage, CarriesTheCodeUnchangedWhateverItHolds)
{
    const CarouselRequest request = threeSlideRequest(CarouselStyle::Thumbnails);
    LayoutValues layout;
    computeLayoutValues(request, layout);
    const GbkText generated = generateCarouselCode(request, layout, "abcdefghijkl");

    // The texts try to close the script element, break out of a quoted or JSON string, or end a
    // CDATA or comment. They also carry Chinese text and control bytes, and each must come back
    // byte for byte.
    const std::vector<GbkText> codes = {
        generated,
        "<img src=\"x\" /></script><script>alert(1)</script><!-- <script>",
        "quotes \" and ' and \\ backslash \\\" \\u0041",
        utf8ToGbk("亲，中文的链接 http://shop.test/宝贝?a=1&b=2"),
        GbkText("controls \x01\x1f\t\r\n end"),
        "]]> }\"; var x = 1; //",
    };
    for (const GbkText& code : codes) {
        const std::string page = pageOf(request, code);
        const std::optional<PreviewPageContent> content = readPreviewPage(page);
        ASSERT_TRUE(content.has_value()) << code;
        // The page carries the code as UTF-8, so the GBK input is converted before comparing.
        EXPECT_EQ(content->code, gbkToUtf8(code));
        // Every script element ends where it should: the code opens and closes none.
        EXPECT_EQ(occurrences(page, "</script"), occurrences(page, "<script")) << code;
    }
}

// The pieces are ordered by their first position in the page: runtime scripts, then the page data
// element, then the initialiser.
TEST(PreviewPage, RunsTheScriptsInOrderAndTheInitialiserLast)
{
    const std::string page = pageOf(threeSlideRequest(CarouselStyle::Handle), "<p>code</p>");
    const std::size_t first = page.find("var first;");
    const std::size_t second = page.find("var second;");
    const std::size_t data = page.find("id=\"pelmora-page\"");
    const std::size_t initialiser = page.find("var initialiser;");
    ASSERT_NE(initialiser, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, data);
    EXPECT_LT(data, initialiser);
    EXPECT_THAT(page, HasSubstr("<style>.sheet{}</style>"));
}

// Scripts run only with the page's nonce: every script element the page writes carries it, and
// nothing else may run or be evaluated from a text.
TEST(PreviewPage, OnlyTheScriptsWithThePagesNonceRun)
{
    // The code carries an inline event handler, and the policy's script-src lets only
    // nonce-bearing scripts run.
    const std::string page = pageOf(threeSlideRequest(CarouselStyle::Handle), "<img src=\"x\" onerror=\"alert(1)\">");
    EXPECT_EQ(directive(page, "script-src"), "script-src 'nonce-" + std::string(nonce) + "'");
    EXPECT_EQ(directive(page, "default-src"), "default-src 'none'");
    EXPECT_EQ(directive(page, "style-src"), "style-src 'unsafe-inline'") << "the code's style attributes";
    EXPECT_EQ(directive(page, "base-uri"), "base-uri 'none'");
    EXPECT_EQ(directive(page, "form-action"), "form-action 'none'");
    const std::string withNonce = "<script nonce=\"" + std::string(nonce) + "\">";
    // The runtime's two scripts and the initialiser; the page data is no script to run.
    EXPECT_EQ(occurrences(page, withNonce), 3u);
    // Four script openings: the three with the nonce plus the application/json data block, which
    // carries none.
    EXPECT_EQ(occurrences(page, "<script"), 4u);
    EXPECT_EQ(occurrences(page, "<script type=\"application/json\""), 1u);
    const std::optional<PreviewPageContent> content = readPreviewPage(page);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->scriptNonce, nonce);
}

TEST(PreviewPage, GivesTheColumnTheShopsWidthAndTheInitialiserThePosterSize)
{
    // Taobao gives the column 950 px and Tmall 990 px, whatever the poster width of 750. The
    // poster size reaches the initialiser through the page data, read back as numbers.
    for (const auto& [kind, width] : {std::pair{ShopKind::Taobao, "950"}, std::pair{ShopKind::Tmall, "990"}}) {
        CarouselRequest request = threeSlideRequest(CarouselStyle::Arrows);
        request.shopKind = kind;
        request.posterWidthText = "750";
        request.posterHeightText = "320";
        const std::string page = pageOf(request, "<p>code</p>");
        EXPECT_THAT(page, HasSubstr(std::string("#pelmora-column, .pelmora-goods, #pelmora-notice { width: ") + width + "px; }"));
        const std::optional<PreviewPageContent> content = readPreviewPage(page);
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->posterWidth, 750);
        EXPECT_EQ(content->posterHeight, 320);
    }
}

TEST(PreviewPage, CarriesOnlyTheMakersPicturesTheCodeNames)
{
    // The code names one maker address twice (in a CSS url and in an img) and one owner address.
    const GbkText code = "<li style=\"background:url(" + GbkText(handleAddresses[2]) + ") 0 0\"></li><img src=\"" +
                         GbkText(handleAddresses[2]) + "\" /><img src=\"http://img.test/i1.jpg\" />";
    const std::optional<PreviewPageContent> content = readPreviewPage(pageOf(threeSlideRequest(CarouselStyle::Handle), code));
    ASSERT_TRUE(content.has_value());
    // Only the runtime picture whose address appears in the code is carried, once, as a base64
    // data URL. The other runtime picture and the owner's address, which has no bytes in the
    // runtime, are absent.
    EXPECT_THAT(content->pictures,
                ElementsAre(Pair(std::string(handleAddresses[2]), "data:image/png;base64," + base64("\x89PNG\r\n"))));
    // This code is all ASCII, so its GBK and UTF-8 forms are equal and no conversion is needed
    // before comparing.
    EXPECT_EQ(content->code, code) << "the owner's and the maker's addresses stay in the code as they are";
}

// The top bar tells how the arrows come up: on a click of the poster in the standard code, when
// the pointer comes over it in the improved code; the handle style has no arrows to tell of.
TEST(PreviewPage, TheTopBarSaysHowTheArrowsComeUp)
{
    const std::string onClick = "在海报上点一下，左右箭头即出现";
    const std::string onHover = "鼠标移到海报上，左右箭头即出现";
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        const CarouselRequest request = threeSlideRequest(style);
        LayoutValues layout;
        computeLayoutValues(request, layout);
        const bool arrows = style != CarouselStyle::Handle;
        for (const bool improved : {false, true}) {
            // The same options go to the generator and to previewPage, so the bar describes the
            // code actually shown.
            const CodeOptions options{.improved = improved};
            const std::string page = previewPage(request, layout, generateCarouselCode(request, layout, "t", options),
                                                 runtime, nonce, options);
            // The bar is taken as the 600 bytes from its opening div, enough to hold the hint.
            const std::string bar = page.substr(page.find("<div class=\"pelmora-bar\">"), 600);
            EXPECT_EQ(occurrences(bar, onClick), arrows && !improved ? 1u : 0u) << static_cast<int>(style) << improved;
            EXPECT_EQ(occurrences(bar, onHover), arrows && improved ? 1u : 0u) << static_cast<int>(style) << improved;
        }
    }
}

TEST(PreviewPage, Base64MatchesTheStandardVectors)
{
    // The first cases cover the three padding cases: one, two and no leftover bytes give "==", "="
    // and nothing. The last input holds high bytes and a zero byte, kept by the explicit length.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string_view("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, encoded] : vectors)
        EXPECT_EQ(base64(bytes), encoded);
}

} // namespace
