#include "web/gbk_search.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool leadByte(char c) { return isGbkLeadByte(static_cast<unsigned char>(c)); }

// The needle is walked by its own characters: it begins at a character of the text, so its
// double-byte characters lie over those of the text and only its single bytes may be letters.
bool matchesAt(std::string_view text, std::size_t at, std::string_view needle, LetterCase letterCase)
{
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const char have = text[at + i];
        const char want = needle[i];
        if (leadByte(want)) {
            if (have != want || (i + 1 < needle.size() && text[at + i + 1] != needle[i + 1]))
                return false;
            ++i;
        } else if (letterCase == LetterCase::Ignored ? lower(have) != lower(want) : have != want) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t findInGbk(std::string_view text, std::string_view needle, std::size_t from, LetterCase letterCase)
{
    for (std::size_t at = from; at <= text.size() && needle.size() <= text.size() - at;
         at += leadByte(text[at]) ? 2 : 1) {
        if (matchesAt(text, at, needle, letterCase))
            return at;
    }
    return std::string_view::npos;
}

GbkText lowerAsciiLetters(std::string_view text)
{
    GbkText result(text);
    for (std::size_t at = 0; at < result.size(); at += leadByte(result[at]) ? 2 : 1)
        result[at] = lower(result[at]);
    return result;
}
