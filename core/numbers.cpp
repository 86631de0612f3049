/*
 * Reads and writes the numbers of the size, gap and interval fields. textToNumber first folds GBK
 * full-width forms into ASCII. It then takes the longest atof-like prefix by hand and hands only
 * its unsigned digits to decimalValue, applying the sign afterwards. numberToText, intToText and
 * truncateToInt32 turn values back into text or into a wrapped 32-bit integer.
 */
#include "core/numbers.h"

#include "core/decimal_value.h"

#include <charconv>
#include <string>

namespace {

// Replaces the GBK full-width forms that stand for ASCII characters by those characters.
GbkText foldFullWidth(const GbkText& text)
{
    GbkText out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte that leads no pair, or a lead byte in the last place, is copied as it is.
        if (!isGbkLeadByte(lead) || i + 1 >= text.size()) {
            out += text[i];
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        // A3A1 to A3FE map to ASCII 0x21 to 0x7E by subtracting 0x80, so A3AB becomes '+' and A3B1
        // becomes '1'.
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE)
            out += static_cast<char>(trail - 0x80);
        else if (lead == 0xA1 && trail == 0xA1)
            out += ' ';
        else if (lead == 0xA1 && trail == 0xAB)
            out += '~';
        else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF))
            out += '*';
        else
            out.append(text, i, 2);
        i += 2;
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Space and the bytes from tab through carriage return, the same set isspace gives in the C
// locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

double textToNumber(const GbkText& text)
{
    const GbkText folded = foldFullWidth(text);
    const char* p = folded.data();
    const char* const end = p + folded.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    // Only one sign is taken, so "--5" reads as 0.
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // The longest prefix of the form digits [. digits] [e [sign] digits].
    const char* const numberStart = p;
    size_t mantissaDigits = 0;
    while (p < end && isDigit(*p)) {
        ++p;
        ++mantissaDigits;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && isDigit(*p)) {
            ++p;
            ++mantissaDigits;
        }
    }
    // "", "+", "." and "abc" all give 0 here.
    if (mantissaDigits == 0)
        return 0.0;
    // The exponent is taken only when a digit follows it, so "5e" and "1e+" read as 5 and 1.
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && isDigit(*q)) {
            while (q < end && isDigit(*q))
                ++q;
            p = q;
        }
    }
    // The prefix is a plain decimal number now, read as atof would, infinity on overflow included.
    const double value = decimalValue(std::string_view(numberStart, static_cast<size_t>(p - numberStart)));
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -value : value;
}

GbkText numberToText(double value)
{
    char buffer[64];
    // General format with 13 significant digits. 1e13 comes out as "1e+13".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    GbkText text(buffer, result.ptr);
    // The exponent carries at least three digits: 1e+13 is written 1e+013.
    const size_t e = text.find('e');
    if (e != GbkText::npos) {
        // e + 2 skips the 'e' and its sign. For "1e+13" this gives 2 digits, so one '0' is
        // inserted, making "1e+013".
        const size_t digits = text.size() - (e + 2);
        if (digits < 3)
            text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

GbkText intToText(std::int64_t value) { return std::to_string(value); }

std::int32_t truncateToInt32(double value)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    // A NaN fails both comparisons, so it returns 0 as well.
    if (!(value >= -limit && value < limit))
        return 0;
    const auto whole = static_cast<std::int64_t>(value);
    // Keeps the low 32 bits. 4294967297.0 gives 1, and -1.5 truncates to -1, whose low bits give
    // -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}
