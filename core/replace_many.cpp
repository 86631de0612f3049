/*
 * Carries out replaceMany. Each pair with a non-empty search runs once over the previous pair's
 * result, so a later pair can match text that an earlier one put in. replaceOne walks the GBK text
 * from the start position, stepping two bytes at a lead byte. It passes over eight-byte ASCII runs
 * that the filter rules out and copies unchanged stretches only when a match is found or the end
 * is reached.
 */
#include "core/replace_many.h"

#include <cstring>

namespace {

constexpr unsigned char foldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Repeats the byte in all eight lanes, for example 0x80 gives 0x8080808080808080.
constexpr std::uint64_t everyByte(unsigned char c) { return 0x0101010101010101ull * c; }
constexpr std::uint64_t highBits = everyByte(0x80);

// True exactly when at least one byte of v is zero. XOR with the pattern turns each matching byte
// into zero.
constexpr bool hasZeroByte(std::uint64_t v) { return ((v - everyByte(0x01)) & ~v & highBits) != 0; }

bool matchesAt(const unsigned char* at, const GbkText& search, bool caseSensitive)
{
    if (caseSensitive)
        return std::memcmp(at, search.data(), search.size()) == 0;
    for (size_t i = 0; i < search.size(); ++i)
        if (foldAscii(at[i]) != foldAscii(static_cast<unsigned char>(search[i])))
            return false;
    return true;
}

// Tells, for eight bytes, whether a match may start among them. Only asked for eight ASCII
// bytes, so each of them starts a character. It may say yes for bytes that do not match
// (the exact test follows) but never says no for one that does.
class CandidateFilter {
public:
    // A first byte at or above 0x80 can never appear in an all-ASCII word. For an ASCII letter
    // searched without case, OR-ing 0x20 into every byte folds 'A' (0x41) into 'a' (0x61), which
    // the lower-case pattern then zeroes.
    CandidateFilter(unsigned char first, bool caseSensitive)
        : never_(first >= 0x80),
          mask_(!caseSensitive && foldAscii(first) >= 'a' && foldAscii(first) <= 'z' ? everyByte(0x20) : 0),
          pattern_(everyByte(static_cast<unsigned char>(first | (mask_ ? 0x20 : 0))))
    {
    }

    bool mayMatch(std::uint64_t asciiWord) const { return !never_ && hasZeroByte((asciiWord | mask_) ^ pattern_); }

private:
    bool never_;
    std::uint64_t mask_;
    std::uint64_t pattern_;
};

GbkText replaceOne(const GbkText& source, const ReplacePair& pair, std::optional<std::int64_t> count,
                   std::int64_t start, bool caseSensitive)
{
    const GbkText& search = pair.search;
    if (source.empty() || search.empty())
        return source;
    // Turns the 1-based start into a count of bytes to skip, for example start 5 skips 4 bytes.
    // Starts of 1 or less skip none.
    const std::int64_t skip = start - 1 < 0 ? 0 : start - 1;
    // A count of zero replaces nothing. A negative count never reaches zero in the decrement
    // below, so every match is replaced.
    if (skip >= static_cast<std::int64_t>(source.size()) || (count && *count == 0))
        return source;

    const auto* bytes = reinterpret_cast<const unsigned char*>(source.data());
    const size_t size = source.size();
    const auto first = static_cast<unsigned char>(search[0]);
    const CandidateFilter filter(first, caseSensitive);
    std::optional<std::int64_t> remaining = count;

    GbkText result;
    result.reserve(size + 64);
    size_t position = static_cast<size_t>(skip);
    size_t copiedUpTo = 0; // bytes before this are already in the result
    while (position + search.size() <= size) {
        // Eight ASCII bytes where no match can start are passed over at once.
        if (position + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes + position, sizeof word);
            if ((word & highBits) == 0 && !filter.mayMatch(word)) {
                position += 8;
                continue;
            }
        }
        const unsigned char here = bytes[position];
        // A cheap first-byte check comes before the full comparison.
        const bool candidate = caseSensitive ? here == first : foldAscii(here) == foldAscii(first);
        if (candidate && matchesAt(bytes + position, search, caseSensitive)) {
            result.append(source, copiedUpTo, position - copiedUpTo);
            result += pair.replacement;
            position += search.size();
            copiedUpTo = position;
            if (remaining && --*remaining == 0)
                break;
            continue;
        }
        // Stepping over a lead byte's second byte keeps a match from starting inside a double-byte
        // character.
        position += isGbkLeadByte(here) ? 2 : 1;
    }
    result.append(source, copiedUpTo, GbkText::npos);
    return result;
}

} // namespace

GbkText replaceMany(const GbkText& text, std::optional<std::int64_t> count, std::int64_t start,
                    bool caseSensitive, const ReplacePairs& pairs)
{
    if (start == 0)
        start = 1;
    GbkText result;
    const GbkText* current = &text;
    for (const ReplacePair& pair : pairs) {
        if (pair.search.empty())
            continue;
        // From the second applied pair on, replaceOne reads the old result and returns a new
        // string, which is then assigned back into the result.
        result = replaceOne(*current, pair, count, start, caseSensitive);
        current = &result;
    }
    // When every search is empty, the text is returned unchanged.
    return current == &text ? text : result;
}
