/*
 * replaceMany applies a list of search and replacement pairs in turn to a GBK text. Every pair
 * uses the same count, start and case option, and a match never begins on the trail byte of a
 * double-byte character. The tests cover single-pair edge cases, the chaining of pairs, inputs
 * left unchanged, and a random comparison against a byte-by-byte reference scan.
 */
#include "core/replace_many.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds a ReplacePairs holding a single search and replacement.
ReplacePairs onePair(GbkText search, GbkText replacement) { return {{{std::move(search), std::move(replacement)}}}; }

// One table row: the count is nullopt for no limit, start counts from 1, and name is printed on
// failure.
struct ReplaceCase {
    const char* name;
    GbkText text;
    std::optional<std::int64_t> count;
    std::int64_t start;
    bool caseSensitive;
    GbkText search;
    GbkText replacement;
    GbkText expected;
};

TEST(ReplaceMany, SinglePairCases)
{
    // Start counts from 1. With start 4 the first three bytes "abc" are kept as typed and "ABCabc"
    // is replaced, giving "abcxx". Start 0 and negative starts act as 1, and a start past the end
    // leaves the text alone.
    const ReplaceCase cases[] = {
        {"any case", "abcABCabc", std::nullopt, 0, false, "abc", "x", "xxx"},
        {"exact case", "abcABCabc", std::nullopt, 0, true, "abc", "x", "xABCx"},
        {"start 4 copies three bytes", "abcABCabc", std::nullopt, 4, false, "abc", "x", "abcxx"},
        {"start 1 equals start 0", "abcABCabc", std::nullopt, 1, false, "abc", "x", "xxx"},
        {"negative start counts as 1", "abcABCabc", std::nullopt, -3, false, "abc", "x", "xxx"},
        {"start past the end", "abcABCabc", std::nullopt, 10, false, "abc", "x", "abcABCabc"},
        {"count 1", "abcABCabc", 1, 0, false, "abc", "x", "xABCabc"},
        {"count 0", "abcABCabc", 0, 0, false, "abc", "x", "abcABCabc"},
        {"count larger than matches", "abcABCabc", 7, 0, false, "abc", "x", "xxx"},
        {"search longer than source", "ab", std::nullopt, 0, false, "abc", "x", "ab"},
        {"empty search", "abc", std::nullopt, 0, false, "", "x", "abc"},
        {"empty source", "", std::nullopt, 0, false, "abc", "x", ""},
        {"no overlap", "aaaa", std::nullopt, 0, false, "aa", "b", "bb"},
        {"replacement not searched again", "ab", std::nullopt, 0, false, "a", "aa", "aab"},
        {"replacement may be empty", "xVornAy", std::nullopt, 0, false, "vorna", "", "xy"},
        {"only ASCII letters fold", "\xC4\xE3", std::nullopt, 0, false, "\xE4\xE3", "x", "\xC4\xE3"},
        // 0xB0 0x61 is one character whose trail byte is "a": no match may start inside it.
        {"no match inside a double-byte character", "\xB0" "abc", std::nullopt, 0, false, "abc", "x", "\xB0" "abc"},
        {"match after a double-byte character", "\xB0" "aabc", std::nullopt, 0, false, "abc", "x", "\xB0" "ax"},
        {"double-byte search text", "\xC4\xE3\xBA\xC3", std::nullopt, 0, true, "\xBA\xC3", "!", "\xC4\xE3!"},
        {"lone lead byte at the end", "ab\xB0", std::nullopt, 0, false, "b", "x", "ax\xB0"},
        {"lone lead byte at the end is still a character start", "a\xB0", std::nullopt, 0, false, "\xB0", "x", "ax"},
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(replaceMany(c.text, c.count, c.start, c.caseSensitive, onePair(c.search, c.replacement)), c.expected)
            << c.name;
}

TEST(ReplaceMany, PairsApplyInTurnAndSeeEarlierResults)
{
    // Trace: "abz" becomes "bbz", then "ccz". The empty search is skipped, "cc" becomes "D" giving
    // "Dz", and "z" becomes "y" giving "Dy".
    const ReplacePairs pairs{{{"a", "b"}, {"b", "c"}, {"", "ignored"}, {"cc", "D"}, {"z", "y"}}};
    EXPECT_EQ(replaceMany("abz", std::nullopt, 0, true, pairs), "Dy");
}

TEST(ReplaceMany, CountAndStartApplyToEveryPair)
{
    const ReplacePairs pairs{{{"a", "1"}, {"b", "2"}}};
    // Trace with count 1 and start 3: the first "a" from byte 3 is at byte 5, giving "aabb1abb".
    // The first "b" from byte 3 is at byte 3, giving "aa2b1abb".
    EXPECT_EQ(replaceMany("aabbaabb", 1, 3, true, pairs), "aa2b1abb");
}

TEST(ReplaceMany, ArgumentsAreLeftAlone)
{
    const GbkText text = "vorna";
    const ReplacePairs pairs = onePair("vorna", "token");
    EXPECT_EQ(replaceMany(text, std::nullopt, 0, false, pairs), "token");
    EXPECT_EQ(text, "vorna");
    EXPECT_EQ(pairs[0].search, "vorna");
}

// The scan as a plain byte-by-byte walk; the real one passes over runs of ASCII bytes a word
// at a time, and must give the same texts.
GbkText referenceReplace(const GbkText& x, const GbkText& s, const GbkText& r, bool caseSensitive)
{
    // In the default C locale tolower changes only A to Z, which matches the rule that only ASCII
    // letters fold.
    const auto fold = [&](char c) { return caseSensitive ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    GbkText out;
    size_t i = 0;
    // The scan stops once fewer bytes remain than the search is long, and the remaining bytes are
    // copied as they are.
    while (x.size() - i >= s.size() && i < x.size()) {
        bool match = true;
        for (size_t k = 0; k < s.size() && match; ++k)
            match = fold(x[i + k]) == fold(s[k]);
        if (match) {
            out += r;
            i += s.size();
        } else {
            // A byte at 0x80 or above is taken together with the next byte as one character, so no
            // match may start on its trail byte. append clamps the length, so a lone lead byte at
            // the end is copied alone.
            const size_t step = static_cast<unsigned char>(x[i]) >= 0x80 ? 2 : 1;
            out.append(x, i, step);
            i += step;
        }
    }
    if (i < x.size())
        out.append(x, i, GbkText::npos);
    return out;
}

TEST(ReplaceMany, WordAtATimeScanAgreesWithAByteWalk)
{
    std::mt19937 random(7);
    // '@', '[', '`' and '{' sit just outside the ASCII letter ranges, and the high bytes act as
    // lead bytes. Together they exercise the edges of word-wide folding and double-byte stepping.
    const std::string alphabet = "aAbB-_@`{[ zZ\x80\xA3\xB0\xFE";
    const auto draw = [&](int maxLength) {
        GbkText text(static_cast<size_t>(std::uniform_int_distribution<int>(0, maxLength)(random)), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const GbkText text = draw(60);
        GbkText search = draw(3);
        // An empty search leaves the text as it is and would exercise nothing of the scan.
        if (search.empty())
            search = "a";
        // Alternates between exact and any-case matching.
        const bool caseSensitive = round % 2;
        ASSERT_EQ(replaceMany(text, std::nullopt, 0, caseSensitive, onePair(search, "<>")),
                  referenceReplace(text, search, "<>", caseSensitive))
            << "text " << text << " search " << search;
    }
}

} // namespace
