#include "core/input_checks.h"

#include "core/messages.h"
#include "core/numbers.h"

#include <array>

namespace {

// At most this many bytes of an owner's text are quoted in a message, cut after a whole character.
constexpr std::size_t quotedLength = 40;

GbkText quoted(const GbkText& text)
{
    if (text.size() <= quotedLength)
        return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + (isGbkLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1);
        if (next > quotedLength)
            break;
        end = next;
    }
    return text.substr(0, end) + utf8ToGbk("…");
}

GbkText message(std::string_view name, std::string_view problem)
{
    return utf8ToGbk(messages::checkGreeting) + utf8ToGbk(name) + utf8ToGbk(problem);
}

struct NumberInput {
    CheckedInput input;
    std::string_view name;
    const GbkText& text;
};

} // namespace

std::optional<GbkText> plainNumber(const GbkText& text)
{
    GbkText ascii;
    ascii.reserve(text.size());
    int digits = 0;
    int points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // The full-width digits and point are A3B0 to A3B9 and A3AE in GBK, the ASCII ones plus 0x80
        // after the lead byte A3.
        if (c == 0xA3 && i + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            if ((trail >= 0xB0 && trail <= 0xB9) || trail == 0xAE) {
                c = static_cast<unsigned char>(trail - 0x80);
                ++i;
            }
        }
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    return ascii;
}

void useAsciiNumbers(CarouselRequest& request)
{
    for (GbkText* text : {&request.posterWidthText, &request.posterHeightText, &request.moduleGapText, &request.intervalText})
        if (const std::optional<GbkText> ascii = plainNumber(*text))
            *text = *ascii;
}

std::optional<InputRefusal> checkSizesAndNumbers(const CarouselRequest& request, PosterSize size)
{
    const std::array<NumberInput, 4> numbers = {{
        {CheckedInput::PosterWidth, messages::posterWidthName, request.posterWidthText},
        {CheckedInput::PosterHeight, messages::posterHeightName, request.posterHeightText},
        {CheckedInput::ModuleGap, messages::moduleGapName, request.moduleGapText},
        {CheckedInput::Interval, messages::intervalName, request.intervalText},
    }};
    for (const NumberInput& number : numbers) {
        if (number.text.empty())
            return InputRefusal{number.input, message(number.name, messages::notFilledIn)};
        if (!plainNumber(number.text))
            return InputRefusal{number.input, message(number.name, messages::notANumber) + quoted(number.text)};
    }
    // Both plain numbers now, so the value is the number as written.
    const bool zeroWidth = textToNumber(request.posterWidthText) == 0;
    const bool zeroHeight = textToNumber(request.posterHeightText) == 0;
    if (size == PosterSize::FromFirstPicture && zeroWidth && zeroHeight)
        return InputRefusal{CheckedInput::FirstImage, utf8ToGbk(messages::firstPictureNotLoaded)};
    if (zeroWidth)
        return InputRefusal{CheckedInput::PosterWidth, message(messages::posterWidthName, messages::cannotBeZero)};
    if (zeroHeight)
        return InputRefusal{CheckedInput::PosterHeight, message(messages::posterHeightName, messages::cannotBeZero)};
    return std::nullopt;
}
