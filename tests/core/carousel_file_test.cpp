/*
 * Pins the saved carousel file format. carouselFileBytes must write the sample content as the
 * pinned text byte for byte, and readCarouselFile must read it back to the same CarouselContent;
 * every style, effect, shop and handle must also survive a round trip. Damaged or foreign input
 * must be refused with the right CarouselFileProblem and, where a single item is at fault, that
 * item's name. sampleText and sampleFile describe the same content and must change together.
 */
#include "core/carousel_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file of format 1 as the program writes it: every input away from the start-up values, texts
// with Chinese, an emoji, quotes, a backslash and markup. Files saved today must open in every
// later version, so the text is pinned here.
const std::string sampleText = R"({
  "kind": "pelmora-carousel",
  "format": 1,
  "shop": "tmall",
  "width": "1920",
  "height": "600",
  "gap": "10",
  "interval": "3.5",
  "image1": "http://img.test/双11.jpg",
  "link1": "http://shop.test/?a=1&b=\"2\"",
  "image2": "http://img.test/😀.png",
  "link2": "#",
  "image3": "http://img.test/<b>3</b>.jpg",
  "link3": "http://shop.test/\\3",
  "image4": "",
  "link4": "",
  "image5": "http://img.test/5.jpg",
  "link5": "http://shop.test/5",
  "image6": "",
  "link6": "",
  "left-arrow": "http://img.test/左.png",
  "right-arrow": "",
  "style": "arrows",
  "effect": "fade",
  "handle": 7
}
)";

// The content of sampleText field by field; slots 4 and 6 are empty in both images and links, as
// the text has them.
CarouselContent sampleFile()
{
    CarouselContent file;
    file.shop = ShopKind::Tmall;
    file.width = "1920";
    file.height = "600";
    file.gap = "10";
    file.interval = "3.5";
    file.images = {"http://img.test/双11.jpg", "http://img.test/😀.png", "http://img.test/<b>3</b>.jpg", "",
                   "http://img.test/5.jpg", ""};
    file.links = {"http://shop.test/?a=1&b=\"2\"", "#", "http://shop.test/\\3", "", "http://shop.test/5", ""};
    file.style = CarouselStyle::Arrows;
    file.effect = CarouselEffect::Fade;
    file.handle = 7;
    file.leftArrow = "http://img.test/左.png";
    file.rightArrow = "";
    return file;
}

// The sample text with one piece replaced; the piece must be there.
std::string sampleWith(const std::string& piece, const std::string& replacement)
{
    std::string text = sampleText;
    const std::size_t at = text.find(piece);
    // A missing piece records a failure here and the unchanged sample is returned, so the case
    // built from it fails loudly instead of quietly testing the wrong text.
    EXPECT_NE(at, std::string::npos) << piece;
    return at == std::string::npos ? text : text.replace(at, piece.size(), replacement);
}

// Repeats a UTF-8 piece; a count of 0 gives the empty text.
std::string utf8Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A refusal of the file as a whole, naming no item.
CarouselFileRefusal wholeFile(CarouselFileProblem problem) { return {problem, ""}; }

// Returns the refusal readCarouselFile gives, or nullopt when the bytes open, so every case
// compares either outcome with one EXPECT_EQ.
std::optional<CarouselFileRefusal> refusalOf(std::string_view bytes)
{
    const auto read = readCarouselFile(bytes);
    if (const auto* refused = std::get_if<CarouselFileRefusal>(&read))
        return *refused;
    return std::nullopt;
}

TEST(CarouselContent, WritesTheFormatAndReadsItBack)
{
    // The writer's output must equal the pinned text exactly: indentation, key order and the final
    // line break included.
    EXPECT_EQ(carouselFileBytes(sampleFile()), sampleText);
    const auto read = readCarouselFile(sampleText);
    ASSERT_TRUE(std::holds_alternative<CarouselContent>(read));
    EXPECT_EQ(std::get<CarouselContent>(read), sampleFile());
}

TEST(CarouselContent, EveryChoiceComesBack)
{
    // True only when the bytes written for the content read back into an equal content.
    const auto roundTrip = [](const CarouselContent& file) {
        const auto read = readCarouselFile(carouselFileBytes(file));
        return std::holds_alternative<CarouselContent>(read) && std::get<CarouselContent>(read) == file;
    };
    CarouselContent file = sampleFile();
    for (const CarouselStyle style : {CarouselStyle::Handle, CarouselStyle::Arrows, CarouselStyle::Thumbnails}) {
        file.style = style;
        EXPECT_TRUE(roundTrip(file)) << carouselStyleName(style);
    }
    // The empty optional comes last, so file.effect is still empty at the check below that the
    // writer saves it as JSON null.
    for (const std::optional<CarouselEffect> effect :
         {std::optional(CarouselEffect::ScrollX), std::optional(CarouselEffect::ScrollY), std::optional(CarouselEffect::Fade),
          std::optional(CarouselEffect::Elastic), std::optional(CarouselEffect::None), std::optional<CarouselEffect>()}) {
        file.effect = effect;
        EXPECT_TRUE(roundTrip(file)) << (effect ? carouselEffectName(*effect) : "no effect");
    }
    EXPECT_NE(carouselFileBytes(file).find("\"effect\": null"), std::string::npos);
    for (const ShopKind shop : {ShopKind::Taobao, ShopKind::Tmall}) {
        file.shop = shop;
        EXPECT_TRUE(roundTrip(file)) << shopKindName(shop);
    }
    // Every handle look from 1 to handleLookCount must come back; handle 0 and handle 10 are
    // refused in the next test.
    for (int handle = 1; handle <= handleLookCount; ++handle) {
        file.handle = handle;
        EXPECT_TRUE(roundTrip(file)) << handle;
    }
    // Characters beyond ASCII and the longest text; DEL, which is no C0 control character.
    file.images[3] = std::string("a b\x7f", 4) + utf8Repeated("😀", carouselTextCapacity / 2 - 2);
    file.rightArrow = utf8Repeated("宽", carouselTextCapacity);
    EXPECT_TRUE(roundTrip(file));
}

TEST(CarouselContent, RefusesWhatItCannotOpenAndSaysWhy)
{
    using enum CarouselFileProblem;
    // Exactly the capacity in ASCII; one more x gives the smallest text that is too long.
    const std::string longestAscii(carouselTextCapacity, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<CarouselFileRefusal> refusal;
    };
    // Input that is not a pelmora-carousel JSON object, invalid UTF-8 or trailing text included,
    // is NotOurs for the whole file; input that stops early is Incomplete, and an absent item is
    // Incomplete naming it. The format is judged before the items: above 1 it is NewerFormat even
    // with no items, while 0, a text or a fraction is a BadValue of format. Half the emoji
    // capacity plus xx is two units over and so TextTooLong.
    const Case cases[] = {
        {"empty", "", wholeFile(NotOurs)},
        {"not JSON", "双11 的海报", wholeFile(NotOurs)},
        {"an array", "[1, 2]", wholeFile(NotOurs)},
        {"another program's JSON", R"({"name": "x", "format": 1})", wholeFile(NotOurs)},
        {"another kind", sampleWith("pelmora-carousel", "pelmora-background"), wholeFile(NotOurs)},
        {"bytes that are not UTF-8", sampleWith("双11", "\xC0\xAF"), wholeFile(NotOurs)},
        {"text after the object", sampleText + "}", wholeFile(NotOurs)},
        {"cut short", sampleText.substr(0, sampleText.size() / 2), wholeFile(Incomplete)},
        {"an item missing", sampleWith("  \"link3\": \"http://shop.test/\\\\3\",\n", ""),
         CarouselFileRefusal{Incomplete, "link3"}},
        {"no format", sampleWith("  \"format\": 1,\n", ""), CarouselFileRefusal{Incomplete, "format"}},
        {"a newer format", sampleWith("\"format\": 1", "\"format\": 2"), wholeFile(NewerFormat)},
        {"a newer format need not hold our items", R"({"kind": "pelmora-carousel", "format": 12})",
         wholeFile(NewerFormat)},
        {"format 0", sampleWith("\"format\": 1", "\"format\": 0"), CarouselFileRefusal{BadValue, "format"}},
        {"format as text", sampleWith("\"format\": 1", "\"format\": \"1\""), CarouselFileRefusal{BadValue, "format"}},
        {"format 1.5", sampleWith("\"format\": 1", "\"format\": 1.5"), CarouselFileRefusal{BadValue, "format"}},
        {"a number for a text", sampleWith("\"1920\"", "1920"), CarouselFileRefusal{BadValue, "width"}},
        {"an unknown style", sampleWith("\"arrows\"", "\"circle\""), CarouselFileRefusal{BadValue, "style"}},
        {"an effect in capitals", sampleWith("\"fade\"", "\"FADE\""), CarouselFileRefusal{BadValue, "effect"}},
        {"an unknown shop", sampleWith("\"tmall\"", "\"jd\""), CarouselFileRefusal{BadValue, "shop"}},
        {"handle 0", sampleWith("\"handle\": 7", "\"handle\": 0"), CarouselFileRefusal{BadValue, "handle"}},
        {"handle 10", sampleWith("\"handle\": 7", "\"handle\": 10"), CarouselFileRefusal{BadValue, "handle"}},
        {"handle as text", sampleWith("\"handle\": 7", "\"handle\": \"7\""), CarouselFileRefusal{BadValue, "handle"}},
        {"an item given twice", sampleWith("\"image5\"", "\"image1\": \"http://other.test/\",\n  \"image5\""),
         CarouselFileRefusal{BadValue, "image1"}},
        // A field holds one line of text: no control character, whether escaped or raw.
        {"a NUL in a text", sampleWith("/5.jpg", "/5\\u0000.jpg"), CarouselFileRefusal{BadValue, "image5"}},
        {"a tab in a text", sampleWith("\"#\"", "\"#\\t\""), CarouselFileRefusal{BadValue, "link2"}},
        {"a line break in a text", sampleWith("\"600\"", "\"600\\n\""), CarouselFileRefusal{BadValue, "height"}},
        {"a carriage return in a text", sampleWith("/左.png", "/左\\r.png"), CarouselFileRefusal{BadValue, "left-arrow"}},
        {"U+001F in a text", sampleWith("\"3.5\"", "\"3.5\\u001f\""), CarouselFileRefusal{BadValue, "interval"}},
        {"U+007F is no C0 control", sampleWith("\"3.5\"", "\"3.5\\u007f\""), std::nullopt},
        {"a text one longer than a field takes", sampleWith("\"10\"", "\"" + longestAscii + "x\""),
         CarouselFileRefusal{TextTooLong, "gap"}},
        {"emoji count twice, as in the field", sampleWith("\"#\"", "\"" + utf8Repeated("😀", carouselTextCapacity / 2) + "xx\""),
         CarouselFileRefusal{TextTooLong, "link2"}},
        {"the longest text a field takes", sampleWith("\"10\"", "\"" + longestAscii + "\""), std::nullopt},
        {"an item this program does not know", sampleWith("\"handle\": 7", "\"handle\": 7, \"note\": [1, {}]"),
         std::nullopt},
        {"a byte-order mark, as some editors save", "\xEF\xBB\xBF" + sampleText, std::nullopt},
        {"1 MiB exactly", sampleText + std::string(carouselFileCapacity - sampleText.size(), ' '), std::nullopt},
        {"1 MiB and one byte", sampleText + std::string(carouselFileCapacity + 1 - sampleText.size(), ' '),
         wholeFile(TooLarge)},
        {"1 MiB and one byte of anything is not read", std::string(carouselFileCapacity + 1, '['),
         wholeFile(TooLarge)},
        // No file of ours nests; a value nested this deep is read no further.
        {"nested deep, not ours", std::string(carouselFileCapacity, '['), wholeFile(NotOurs)},
        {"nested deep in an object that never closes", "{\"note\": " + std::string(carouselFileCapacity - 16, '['),
         wholeFile(NotOurs)},
        {"nested deep in an unknown item", sampleWith("\"handle\": 7", "\"handle\": 7, \"note\": " + std::string(40, '[') + std::string(40, ']')),
         wholeFile(NotOurs)},
    };
    // A nullopt case must open: unknown flat items, a byte-order mark, U+007F and a text of
    // exactly the capacity are read. The size limit is inclusive. One byte past
    // carouselFileCapacity is TooLarge even for brackets that would otherwise be NotOurs, so size
    // is judged before the content. Deep nesting is NotOurs even when the text never closes or the
    // nesting sits in an unknown item.
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(c.bytes), c.refusal) << c.name;
}

TEST(CarouselContent, AFileCutAnywhereIsIncomplete)
{
    // Cuts inside Chinese characters, the emoji, escapes, names and numbers alike.
    const std::size_t closing = sampleText.rfind('}');
    // Cuts run from 1 byte up to just before the final }, so the object is always left open; the
    // empty text is NotOurs and stays with the cases above.
    for (std::size_t length = 1; length < closing; ++length)
        EXPECT_EQ(refusalOf(sampleText.substr(0, length)), wholeFile(CarouselFileProblem::Incomplete))
            << "cut after " << length << " bytes";
}

} // namespace
