#include "core/gbk_text.h"

#include "core/utf8_sequence.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// The conversions through the system's own code page 936 converter, by way of UTF-16, with the
// same results byte for byte as the iconv conversions of the Linux build.

namespace {

constexpr UINT gbkCodePage = 936;

// Code page 936 as Windows has it maps the user-defined areas of GBK (0xAAA1-0xAFFE,
// 0xF8A1-0xFEFE, 0xA140-0xA7A0) and the byte 0xFF to the private use area. GBK as the Linux
// build converts it has no characters there; apart from them the two tables are the same.
bool isPrivateUse(wchar_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

// A text is handed to the system a stretch at a time: a stretch that converts cleanly is taken
// whole and the next one is twice as long; a stretch holding a character to percent-encode or
// replace is done again character by character, and the next one is short again. The work done
// character by character is so bounded by the clean work before it, and time stays linear
// however many characters need it.
constexpr size_t smallestStretch = 16;
constexpr size_t largestStretch = 1 << 16;

int size(std::string_view text) { return static_cast<int>(text.size()); }

// Appends `text`, in the code page `from`, converted to the code page `to` through UTF-16;
// false, appending nothing, when the system refuses a character of it or a private use
// character stands between. `wide` is the caller's buffer.
bool appendConverted(UINT from, UINT to, std::string_view text, std::string& out, std::vector<wchar_t>& wide)
{
    if (text.empty())
        return true;
    wide.resize(text.size()); // a byte gives at most one UTF-16 unit in both code pages
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), size(text), wide.data(), size(text));
    if (units <= 0 || std::any_of(wide.begin(), wide.begin() + units, isPrivateUse))
        return false;
    const size_t before = out.size();
    out.resize(before + 3 * static_cast<size_t>(units));
    const int room = static_cast<int>(out.size() - before);
    BOOL usedDefault = FALSE;
    // No look-alike in place of a character the code page lacks ("a" for "à"): a refusal.
    const int bytes = to == CP_UTF8
                          ? WideCharToMultiByte(to, 0, wide.data(), units, out.data() + before, room, nullptr, nullptr)
                          : WideCharToMultiByte(to, WC_NO_BEST_FIT_CHARS, wide.data(), units, out.data() + before,
                                                room, nullptr, &usedDefault);
    if (bytes <= 0 || usedDefault) {
        out.resize(before);
        return false;
    }
    out.resize(before + static_cast<size_t>(bytes));
    return true;
}

// Converts the whole text. `characterLength(rest)` is the length of the character that starts
// `rest` when the text is whole there, or 0 when no character starts there; `appendOne(rest,
// out)` converts, percent-encodes or replaces what starts `rest` and returns the bytes covered.
template <typename CharacterLength, typename AppendOne>
std::string convertAll(UINT from, UINT to, std::string_view text, size_t expectedSize,
                       CharacterLength characterLength, AppendOne appendOne)
{
    std::string out;
    out.reserve(expectedSize);
    std::vector<wchar_t> wide;
    size_t done = 0;
    size_t stretch = smallestStretch;
    while (done < text.size()) {
        // The whole characters that fit in the stretch, up to one that cannot be whole.
        const size_t limit = std::min(text.size(), done + stretch);
        size_t end = done;
        for (size_t length; end < limit && (length = characterLength(text.substr(end))) != 0 && end + length <= limit;)
            end += length;
        if (end > done && appendConverted(from, to, text.substr(done, end - done), out, wide)) {
            done = end;
            stretch = std::min(stretch * 2, largestStretch);
            continue;
        }
        const size_t stop = std::max(end, done + 1);
        while (done < stop)
            done += appendOne(text.substr(done), out, wide);
        stretch = smallestStretch;
    }
    return out;
}

} // namespace

GbkText utf8ToGbk(std::string_view utf8)
{
    // A character GBK lacks, or bytes that are no UTF-8, stay visible percent-encoded.
    return convertAll(CP_UTF8, gbkCodePage, utf8, utf8.size(), utf8SequenceLength,
                      [](std::string_view rest, std::string& out, std::vector<wchar_t>& wide) {
                          const size_t length = utf8SequenceLength(rest);
                          const std::string_view covered = rest.substr(0, length == 0 ? 1 : length);
                          if (length == 0 || !appendConverted(CP_UTF8, gbkCodePage, covered, out, wide))
                              appendPercentEncoded(out, covered);
                          return covered.size();
                      });
}

std::string gbkToUtf8(std::string_view gbk)
{
    // A byte of 0x81 to 0xFE leads a two-byte character; whether the table has it is the
    // system's to say. A byte that starts no character becomes U+FFFD.
    const auto characterLength = [](std::string_view rest) -> size_t {
        const auto lead = static_cast<unsigned char>(rest[0]);
        return lead >= 0x81 && lead <= 0xFE && rest.size() >= 2 ? 2 : 1;
    };
    return convertAll(gbkCodePage, CP_UTF8, gbk, gbk.size() + gbk.size() / 2, characterLength,
                      [&](std::string_view rest, std::string& out, std::vector<wchar_t>& wide) -> size_t {
                          const size_t length = characterLength(rest);
                          if (appendConverted(gbkCodePage, CP_UTF8, rest.substr(0, length), out, wide))
                              return length;
                          out += "\xEF\xBF\xBD";
                          return 1;
                      });
}
