/*
 * Checks the sizes, numbers and slides of a carousel request and builds each refusal as GBK text.
 * Messages are put together in UTF-8 from the messages namespace and converted once with
 * utf8ToGbk, while the owner's own text stays in GBK and is only quoted. plainNumber is the single
 * test of what a number may look like: useAsciiNumbers rewrites the fields that pass it, and
 * whyNoNumber explains the fields that fail it. The checks return only the first refusal they
 * meet, so the order of their steps decides which field the owner is sent to.
 */
#include "core/input_checks.h"

#include "core/messages.h"
#include "core/numbers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace {

// At most this many bytes of an owner's text are quoted in a message, cut after a whole character.
constexpr std::size_t quotedLength = 40;
// At most this many kinds of wrong characters are named; more are left at "……".
constexpr std::size_t namedReasons = 3;

std::size_t characterLength(const GbkText& text, std::size_t at)
{
    // A lead byte in the last place counts as one byte, so a cut-off pair never reads past the
    // end.
    return isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

GbkText quoted(const GbkText& text)
{
    if (text.size() <= quotedLength)
        return text;
    // Walks whole characters and stops before the first one that would end past 40 bytes. For
    // example, 39 ASCII bytes then a two-byte character give next = 41, so 39 bytes are kept and
    // "…" is added. A text of 40 bytes or fewer is returned as it is.
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + characterLength(text, end);
        if (next > quotedLength)
            break;
        end = next;
    }
    return text.substr(0, end) + utf8ToGbk("…");
}

GbkText message(std::string_view name, std::string_view problem)
{
    // The name and the problem come in as UTF-8 and are converted together with the greeting.
    return utf8ToGbk(messages::checkGreeting) + utf8ToGbk(name) + utf8ToGbk(problem);
}

// The ASCII form of a digit or point, ASCII or full-width (A3B0 to A3B9 and A3AE in GBK, the ASCII
// ones plus 0x80 after the lead byte A3); 0 for any other character.
char digitOrPoint(std::string_view character)
{
    // A single byte is a digit or point only as itself; any other ASCII character gives 0.
    if (character.size() == 1)
        return (character[0] >= '0' && character[0] <= '9') || character[0] == '.' ? character[0] : 0;
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto trail = static_cast<unsigned char>(character[1]);
    // Full-width digits and the full-width point sit 0x80 above their ASCII forms in the trail
    // byte. For example, A3B5 gives 0xB5 - 0x80 = 0x35, which is '5'.
    if (lead == 0xA3 && ((trail >= 0xB0 && trail <= 0xB9) || trail == 0xAE))
        return static_cast<char>(trail - 0x80);
    return 0;
}

// What a character that is no digit is, in words (UTF-8): the letters that pass for digits say
// which digit they are not, blanks and the marks that pass for a point are named.
std::string whatCharacterIs(const GbkText& character)
{
    // The character is converted to UTF-8 so the table keys and the returned words can be UTF-8
    // literals.
    const std::string utf8 = gbkToUtf8(character);
    static const std::map<std::string, std::string> named = {
        {"O", "字母 O，不是数字 0"},  {"o", "字母 o，不是数字 0"},   {"Ｏ", "全角字母 Ｏ，不是数字 0"},
        {"ｏ", "全角字母 ｏ，不是数字 0"}, {"l", "字母 l，不是数字 1"}, {"I", "字母 I，不是数字 1"},
        {"ｌ", "全角字母 ｌ，不是数字 1"}, {"Ｉ", "全角字母 Ｉ，不是数字 1"}, {" ", "空格"},
        {"\t", "制表符"},             {"　", "全角空格"},            {"。", "句号“。”，不是小数点“.”"},
        {",", "逗号“,”"},            {"，", "逗号“，”"},            {"、", "顿号“、”"},
        {"-", "减号“-”"},            {"－", "减号“－”"},            {"+", "加号“+”"},
    };
    // Named characters are tried first, so "O" and "I" get their warning rather than the plain
    // letter text.
    if (const auto found = named.find(utf8); found != named.end())
        return found->second;
    if (utf8.size() == 1 && std::isalpha(static_cast<unsigned char>(utf8[0])))
        return "字母 " + utf8;
    // Tab is already named above, so only the other bytes below 0x20 reach this case.
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x20)
        return "控制字符";
    // Any other character is shown itself, in quotes.
    return "“" + utf8 + "”";
}

} // namespace

std::optional<GbkText> plainNumber(const GbkText& text)
{
    GbkText ascii;
    ascii.reserve(text.size());
    int digits = 0;
    int points = 0;
    // Stops at the first character that is neither a digit nor a point. "5." passes with one digit
    // and one point, "." fails for lack of a digit, and "1.2.3" fails for having two points.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text, i);
        const char c = digitOrPoint(std::string_view(text).substr(i, length));
        i += length;
        if (c == 0)
            return std::nullopt;
        (c == '.' ? points : digits) += 1;
        ascii += c;
    }
    // An empty text has no digits, so it gives nothing.
    if (digits == 0 || points > 1)
        return std::nullopt;
    return ascii;
}

void useAsciiNumbers(CarouselRequest& request)
{
    // A field that is no plain number is left as typed, so the later checks can quote it.
    for (GbkText* text : {&request.posterWidthText, &request.posterHeightText, &request.moduleGapText, &request.intervalText})
        if (const std::optional<GbkText> ascii = plainNumber(*text))
            *text = *ascii;
}

GbkText whyNoNumber(const GbkText& text)
{
    // The places (counted in characters from 1) of each kind of character that is no digit, in
    // the order the kinds first come.
    std::vector<std::pair<GbkText, std::vector<int>>> wrong;
    int digits = 0;
    int points = 0;
    int place = 0;
    // The place counts characters, not bytes. For "5OO" the loop gives one kind, ("O", {2, 3}).
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text, i);
        const GbkText character = text.substr(i, length);
        i += length;
        ++place;
        const char c = digitOrPoint(character);
        if (c != 0) {
            (c == '.' ? points : digits) += 1;
            continue;
        }
        // The search is linear, which keeps the kinds in the order they first appear.
        auto kind = std::find_if(wrong.begin(), wrong.end(), [&](const auto& w) { return w.first == character; });
        if (kind == wrong.end())
            kind = wrong.insert(wrong.end(), {character, {}});
        kind->second.push_back(place);
    }
    // With no wrong characters, the text fails only for having no digit or more than one point. An
    // empty text gives the noDigit message.
    if (wrong.empty())
        return digits == 0 ? utf8ToGbk(messages::noDigit) : points > 1 ? utf8ToGbk(messages::twoPoints) : GbkText();

    std::string reasons;
    // At most three kinds are named, each with at most three places. For "5OO" the result is
    // 第2、3个字符是字母 O，不是数字 0。
    for (std::size_t k = 0; k < wrong.size() && k < namedReasons; ++k) {
        if (k > 0)
            reasons += messages::reasonJoiner;
        reasons += messages::characterBefore;
        const std::vector<int>& places = wrong[k].second;
        for (std::size_t p = 0; p < places.size() && p < namedReasons; ++p)
            reasons += (p > 0 ? std::string(messages::placeJoiner) : std::string()) + std::to_string(places[p]);
        if (places.size() > namedReasons)
            reasons += messages::moreReasons;
        reasons += messages::characterAfter;
        reasons += whatCharacterIs(wrong[k].first);
    }
    // "……" stands in for the end mark when more kinds were found than were named.
    reasons += wrong.size() > namedReasons ? messages::moreReasons : messages::reasonEnd;
    return utf8ToGbk(reasons);
}

std::optional<InputRefusal> checkCarouselRequestNamed(const CarouselRequest& request)
{
    // The first half-filled slide wins. The refusal points at the image field when the address is
    // empty and at the link otherwise, with the slide numbered from 1.
    for (int n = 0; n < slideCapacity; ++n) {
        const SlideEntry& slide = request.slides[n];
        if (!slide.isHalfFilled())
            continue;
        const bool lacksImage = slide.imageAddress.empty();
        return InputRefusal{lacksImage ? CheckedInput::Image : CheckedInput::Link,
                            utf8ToGbk(std::string(messages::halfFilledSlide) + "\n" + std::string(messages::slideBefore) +
                                      std::to_string(n + 1) +
                                      std::string(lacksImage ? messages::slideLacksImage : messages::slideLacksLink)),
                            n + 1};
    }
    // The height is checked only after every slide has passed, and before the empty first slide.
    if (request.posterHeightText.empty())
        return InputRefusal{CheckedInput::PosterHeight, utf8ToGbk(messages::missingPosterHeight)};
    if (request.slides[0].isEmpty())
        return InputRefusal{CheckedInput::Image, utf8ToGbk(messages::emptyFirstSlide), 1};
    return std::nullopt;
}

std::optional<InputRefusal> checkSizesAndNumbers(const CarouselRequest& request)
{
    // The table refers to the request's own texts, and its order is the order in which the fields
    // are refused.
    const struct {
        CheckedInput input;
        std::string_view name;
        const GbkText& text;
    } numbers[] = {
        {CheckedInput::PosterWidth, messages::posterWidthName, request.posterWidthText},
        {CheckedInput::PosterHeight, messages::posterHeightName, request.posterHeightText},
        {CheckedInput::ModuleGap, messages::moduleGapName, request.moduleGapText},
        {CheckedInput::Interval, messages::intervalName, request.intervalText},
    };
    for (const auto& number : numbers) {
        if (number.text.empty())
            return InputRefusal{number.input, message(number.name, messages::notFilledIn)};
        // The result is used only as a test; the text is quoted as the owner typed it.
        if (!plainNumber(number.text))
            return InputRefusal{number.input, message(number.name, messages::notANumber) + utf8ToGbk("「") +
                                                  quoted(number.text) + utf8ToGbk("」\n") + whyNoNumber(number.text)};
    }
    // Both plain numbers now, so the value is the number as written.
    if (textToNumber(request.posterWidthText) == 0)
        return InputRefusal{CheckedInput::PosterWidth, message(messages::posterWidthName, messages::cannotBeZero)};
    // Only the width and height are refused at 0; a gap or interval of 0 passes.
    if (textToNumber(request.posterHeightText) == 0)
        return InputRefusal{CheckedInput::PosterHeight, message(messages::posterHeightName, messages::cannotBeZero)};
    return std::nullopt;
}
