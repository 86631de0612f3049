#include "look/skin_sheet.h"

#include "core/utf8_sequence.h"
#include "look/colour_shift.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetterOrDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool beyondAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// A character that may go on a word: after a colour, it means the colour was none. Every byte
// of a character beyond ASCII counts, as in a CSS name.
bool continuesWord(char c) { return isAsciiLetterOrDigit(c) || c == '_' || c == '-' || beyondAscii(c); }

int hexValue(char c)
{
    if (isAsciiDigit(c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[at + i] | 0x20) != (prefix[i] | 0x20))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The colour of "#" and 3, 6 or 8 hex digits (#rgb, #rrggbb, #aarrggbb); its alpha is not
// needed here.
Rgb8 hexColour(std::string_view digits)
{
    if (digits.size() == 3)
        return {static_cast<std::uint8_t>(hexValue(digits[0]) * 17), static_cast<std::uint8_t>(hexValue(digits[1]) * 17),
                static_cast<std::uint8_t>(hexValue(digits[2]) * 17)};
    const std::size_t first = digits.size() == 8 ? 2 : 0;
    const auto pair = [&](std::size_t at) {
        return static_cast<std::uint8_t>(hexValue(digits[at]) * 16 + hexValue(digits[at + 1]));
    };
    return {pair(first), pair(first + 2), pair(first + 4)};
}

void appendHex(std::string& out, Rgb8 colour)
{
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    out.append(digits, 6);
}

// The length of "#" and 3, 6 or 8 hex digits at `position`, not followed by more of a word; 0
// when there is no such colour.
std::size_t hexColourLength(std::string_view sheet, std::size_t position)
{
    std::size_t digits = 0;
    while (position + 1 + digits < sheet.size() && isHexDigit(sheet[position + 1 + digits]))
        ++digits;
    const std::size_t end = position + 1 + digits;
    if ((digits != 3 && digits != 6 && digits != 8) || (end < sheet.size() && continuesWord(sheet[end])))
        return 0;
    return 1 + digits;
}

// Reads blanks, then a number of 1 to 3 digits, then blanks; false when there is none.
bool readChannel(std::string_view sheet, std::size_t& at, int& value)
{
    while (at < sheet.size() && isBlank(sheet[at]))
        ++at;
    std::size_t digits = 0;
    value = 0;
    while (at < sheet.size() && digits < 3 && isAsciiDigit(sheet[at])) {
        value = value * 10 + (sheet[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || (at < sheet.size() && isAsciiDigit(sheet[at])))
        return false;
    while (at < sheet.size() && isBlank(sheet[at]))
        ++at;
    return true;
}

// Appends the colour written at `position`, shifted, and gives the length it took; 0, with
// nothing appended, when no colour starts there. Colours are "#" with 3, 6 or 8 hex digits, and
// rgb(r, g, b) or rgba(r, g, b, a).
std::size_t appendShiftedAt(std::string& out, std::string_view sheet, std::size_t position, int hueShift,
                            int saturationShift)
{
    if (sheet[position] == '#') {
        const std::size_t length = hexColourLength(sheet, position);
        if (length == 0)
            return 0;
        const std::string_view digits = sheet.substr(position + 1, length - 1);
        out += '#';
        if (digits.size() == 8)
            out += digits.substr(0, 2);
        appendHex(out, shiftedColour(hexColour(digits), hueShift, saturationShift));
        return length;
    }
    const bool withAlpha = startsWith(sheet, position, "rgba(");
    if (!withAlpha && !startsWith(sheet, position, "rgb("))
        return 0;
    std::size_t at = position + (withAlpha ? 5 : 4);
    int channels[3] = {};
    for (int n = 0; n < 3; ++n) {
        if (!readChannel(sheet, at, channels[n]))
            return 0;
        if (n < 2) {
            if (at >= sheet.size() || sheet[at] != ',')
                return 0;
            ++at;
        }
    }
    // What follows the third channel up to the closing parenthesis (an alpha) stays as written.
    const std::size_t close = sheet.find(')', at);
    if (close == std::string_view::npos || (close > at && sheet[at] != ','))
        return 0;
    const auto channel = [](int value) { return static_cast<std::uint8_t>(std::min(value, 255)); };
    const Rgb8 turned =
        shiftedColour({channel(channels[0]), channel(channels[1]), channel(channels[2])}, hueShift, saturationShift);
    // snprintf, not std::to_string: its table of digits would be a unique symbol, which keeps
    // the engine from ever being unloaded.
    char channelsText[32];
    const int written = std::snprintf(channelsText, sizeof channelsText, "%s(%d, %d, %d", withAlpha ? "rgba" : "rgb",
                                      turned.red, turned.green, turned.blue);
    out.append(channelsText, static_cast<std::size_t>(written));
    out += sheet.substr(at, close - at);
    out += ')';
    return close + 1 - position;
}

struct RoleName {
    std::string_view name;
    PelmoraPaletteRoleName role;
};

constexpr RoleName paletteRoleNames[] = {
    {"window", PELMORA_ROLE_WINDOW},
    {"window-text", PELMORA_ROLE_WINDOW_TEXT},
    {"base", PELMORA_ROLE_BASE},
    {"alternate-base", PELMORA_ROLE_ALTERNATE_BASE},
    {"text", PELMORA_ROLE_TEXT},
    {"button", PELMORA_ROLE_BUTTON},
    {"button-text", PELMORA_ROLE_BUTTON_TEXT},
    {"highlight", PELMORA_ROLE_HIGHLIGHT},
    {"highlighted-text", PELMORA_ROLE_HIGHLIGHTED_TEXT},
    {"link", PELMORA_ROLE_LINK},
    {"link-visited", PELMORA_ROLE_LINK_VISITED},
    {"tool-tip-base", PELMORA_ROLE_TOOL_TIP_BASE},
    {"tool-tip-text", PELMORA_ROLE_TOOL_TIP_TEXT},
    {"placeholder-text", PELMORA_ROLE_PLACEHOLDER_TEXT},
};

// 0xAARRGGBB of "#rgb", "#rrggbb" or "#aarrggbb"; nothing for any other text.
std::optional<std::uint32_t> paletteColour(std::string_view value)
{
    if (value.size() < 2 || value[0] != '#' || !std::all_of(value.begin() + 1, value.end(), isHexDigit))
        return std::nullopt;
    const std::string_view digits = value.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const Rgb8 colour = hexColour(digits);
    const std::uint32_t alpha = digits.size() == 8 ? std::uint32_t(hexValue(digits[0]) * 16 + hexValue(digits[1])) : 0xffu;
    return alpha << 24 | std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

} // namespace

std::optional<std::string> skinSheet(std::string_view file)
{
    const std::string_view magic(skinFileMagic);
    if (!startsWith(file, 0, magic))
        return std::nullopt;
    std::string_view rest = file.substr(magic.size());
    if (startsWith(rest, 0, "\r\n"))
        rest.remove_prefix(2);
    else if (startsWith(rest, 0, "\n"))
        rest.remove_prefix(1);
    else if (!rest.empty())
        return std::nullopt; // the magic line goes on: another format or version
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t length = utf8SequenceLength(rest.substr(at));
        if (length == 0)
            return std::nullopt;
        at += length;
    }
    if (startsWith(rest, 0, "\xef\xbb\xbf"))
        rest.remove_prefix(3);
    return std::string(rest);
}

std::string shiftColours(std::string_view sheet, int hueShift, int saturationShift)
{
    std::string result;
    result.reserve(sheet.size() + sheet.size() / 8);
    int depth = 0;
    std::size_t i = 0;
    while (i < sheet.size()) {
        const char c = sheet[i];
        if (c == '/' && startsWith(sheet, i + 1, "*")) {
            const std::size_t end = sheet.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? sheet.size() : end + 2;
            result += sheet.substr(i, stop - i);
            i = stop;
            continue;
        }
        // Strings and addresses are copied as they are.
        const bool quote = c == '"' || c == '\'';
        const bool address = startsWithNoCase(sheet, i, "url(");
        if (quote || address) {
            const std::size_t end = sheet.find(quote ? c : ')', i + (quote ? 1 : 4));
            const std::size_t stop = end == std::string_view::npos ? sheet.size() : end + 1;
            result += sheet.substr(i, stop - i);
            i = stop;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}')
            depth = std::max(depth - 1, 0);
        else if (depth > 0 && (c == '#' || c == 'r')
                 && (i == 0 || !(isAsciiLetterOrDigit(sheet[i - 1]) || sheet[i - 1] == '-' || beyondAscii(sheet[i - 1])))) {
            if (const std::size_t length = appendShiftedAt(result, sheet, i, hueShift, saturationShift)) {
                i += length;
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

std::vector<PelmoraPaletteRole> skinPaletteRoles(std::string_view sheet)
{
    std::vector<PelmoraPaletteRole> roles;
    // The rule's name stands at the start of the sheet or after a blank or a closing brace.
    const std::string_view name("SkinPalette");
    std::size_t at = 0;
    for (;; at += name.size()) {
        at = sheet.find(name, at);
        if (at == std::string_view::npos)
            return roles;
        if (at == 0 || isBlank(sheet[at - 1]) || sheet[at - 1] == '}')
            break;
    }
    std::size_t open = at + name.size();
    while (open < sheet.size() && isBlank(sheet[open]))
        ++open;
    const std::size_t close = sheet.find('}', open);
    if (open >= sheet.size() || sheet[open] != '{' || close == std::string_view::npos)
        return roles;
    // Declarations "role: #colour;", the last one's semicolon optional.
    std::string_view body = sheet.substr(open + 1, close - open - 1);
    while (true) {
        const std::size_t semicolon = body.find(';');
        const std::string_view declaration = body.substr(0, semicolon);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view role = trimmed(declaration.substr(0, colon));
            const auto colour = paletteColour(trimmed(declaration.substr(colon + 1)));
            const auto* known = std::find_if(std::begin(paletteRoleNames), std::end(paletteRoleNames),
                                             [&](const RoleName& entry) { return entry.name == role; });
            if (known != std::end(paletteRoleNames) && colour)
                roles.push_back({known->role, *colour});
        }
        if (semicolon == std::string_view::npos)
            break;
        body.remove_prefix(semicolon + 1);
    }
    return roles;
}
