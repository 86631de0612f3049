#include "core/gbk_text.h"
#include "core/messages.h"
#include "tests/support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace {

TEST(GbkText, SystemTextsBecomeTheirGbkBytes)
{
    // Pins the bytes so that a source or compiler charset setting cannot change them silently.
    EXPECT_EQ(utf8ToGbk(messages::halfFilledSlide),
              "\xC7\xD7\xA3\xAC\xC4\xE3\xBA\xC3\xCF\xF1\xD0\xC5\xCF\xA2\xC3\xBB\xD0\xB4\xC8\xAB\xC5\xB6"
              "\xA3\xA1\xBB\xF2\xD5\xDF\xD0\xB4\xB4\xED\xC1\xCB\xA3\xA1");
    EXPECT_EQ(utf8ToGbk("控制柄样式"), "\xBF\xD8\xD6\xC6\xB1\xFA\xD1\xF9\xCA\xBD");
    EXPECT_EQ(utf8ToGbk("１９２０"), "\xA3\xB1\xA3\xB9\xA3\xB2\xA3\xB0");
}

TEST(GbkText, RoundTripsEveryGbkCharacterAndAscii)
{
    const std::string utf8 = "http://a.b/c?d=1&e=f 海报宽度：１９２０ ～ 《》";
    EXPECT_EQ(gbkToUtf8(utf8ToGbk(utf8)), utf8);
}

TEST(GbkText, CharactersGbkLacksBecomePercentEncodedUtf8)
{
    EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a%F0%9F%98%80b");
    EXPECT_EQ(utf8ToGbk("海한"), "\xBA\xA3%ED%95%9C") << "no Hangul in GBK";
}

TEST(GbkText, BytesThatAreNoUtf8AreKeptPercentEncoded)
{
    EXPECT_EQ(utf8ToGbk("a\xFF" "b"), "a%FFb");
    EXPECT_EQ(utf8ToGbk("\xE6\xB5"), "%E6%B5") << "a cut-off sequence at the end";
    EXPECT_EQ(utf8ToGbk("\xC0\xAF"), "%C0%AF") << "an overlong form";
}

TEST(GbkText, UndecodableGbkBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(gbkToUtf8("ab\xB0"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(gbkToUtf8("\xFF" "x"), "\xEF\xBF\xBD" "x");
    EXPECT_EQ(gbkToUtf8(""), "");
}

TEST(GbkText, LongTextsConvertWhole)
{
    std::string utf8;
    for (int i = 0; i < 5000; ++i)
        utf8 += "轮播a";
    const GbkText gbk = utf8ToGbk(utf8);
    EXPECT_EQ(gbk.size(), 25000u);
    EXPECT_EQ(gbkToUtf8(gbk), utf8);
}

std::string percentEncoded(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        char piece[4];
        std::snprintf(piece, sizeof piece, "%%%02X", static_cast<unsigned char>(c));
        out += piece;
    }
    return out;
}

// Length of the well-formed UTF-8 character at the start of `text` (no overlong form, no
// surrogate, nothing above U+10FFFF), or nothing.
std::optional<size_t> wellFormedLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length;
    char32_t code;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return std::nullopt;
    return length;
}

// iconv asked for one character alone: its converted bytes, or nothing when it cannot convert
// exactly those bytes.
class SingleCharacter {
public:
    SingleCharacter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~SingleCharacter() { iconv_close(handle_); }
    SingleCharacter(const SingleCharacter&) = delete;
    SingleCharacter& operator=(const SingleCharacter&) = delete;

    std::optional<std::string> operator()(std::string_view character)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* in = const_cast<char*>(character.data());
        size_t inLeft = character.size();
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return std::nullopt;
        return std::string(buffer, out);
    }

private:
    iconv_t handle_;
};

// utf8ToGbk written plainly, one character at a time: a well-formed character that GBK has
// becomes its GBK bytes, one that GBK lacks becomes its bytes percent-encoded, and a byte that
// starts no well-formed character becomes "%XX".
GbkText utf8ToGbkByCharacter(std::string_view utf8)
{
    static SingleCharacter toGbk("GBK", "UTF-8");
    GbkText out;
    while (!utf8.empty()) {
        const std::optional<size_t> length = wellFormedLength(utf8);
        const std::string_view character = utf8.substr(0, length.value_or(1));
        if (const std::optional<GbkText> gbk = length ? toGbk(character) : std::nullopt)
            out += *gbk;
        else
            out += percentEncoded(character);
        utf8.remove_prefix(character.size());
    }
    return out;
}

// gbkToUtf8 written plainly: one byte, or else two, that make a GBK character become its
// UTF-8 form; a byte that starts none becomes U+FFFD.
std::string gbkToUtf8ByCharacter(std::string_view gbk)
{
    static SingleCharacter toUtf8("UTF-8", "GBK");
    std::string out;
    while (!gbk.empty()) {
        if (const std::optional<std::string> one = toUtf8(gbk.substr(0, 1))) {
            out += *one;
            gbk.remove_prefix(1);
        } else if (const std::optional<std::string> two = gbk.size() >= 2 ? toUtf8(gbk.substr(0, 2)) : std::nullopt) {
            out += *two;
            gbk.remove_prefix(2);
        } else {
            out += "\xEF\xBF\xBD";
            gbk.remove_prefix(1);
        }
    }
    return out;
}

// Random texts made of the pieces, with a random byte now and then; the long ones make the
// conversions split their work at every kind of place.
class RandomTexts {
public:
    explicit RandomTexts(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}

    std::string operator()(int smallestPieceCount, int largestPieceCount)
    {
        std::uniform_int_distribution<size_t> piece(0, pieces_.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        std::string text;
        const int count = std::uniform_int_distribution<int>(smallestPieceCount, largestPieceCount)(random_);
        for (int i = 0; i < count; ++i) {
            if (byte(random_) < 8)
                text += static_cast<char>(byte(random_));
            else
                text += pieces_[piece(random_)];
        }
        return text;
    }

private:
    std::vector<std::string_view> pieces_;
    std::mt19937 random_{20261213};
};

// Characters GBK has and lacks, of every UTF-8 length, and bytes that are no UTF-8.
TEST(GbkText, Utf8ToGbkAgreesWithACharacterByCharacterConversion)
{
    RandomTexts texts({
        "a", "Z", "%", " ", std::string_view("\0", 1), "\x7F",
        // characters GBK has
        "轮", "海报", "１", "～", "《", "·", "é", "€",
        // characters GBK lacks
        "\xF0\x9F\x98\x80", "한", "\xC3\x80", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBE",
        // no UTF-8: stray and cut-off sequences, overlong forms, a surrogate, beyond U+10FFFF
        "\x80", "\xBF", "\xFF", "\xF5", "\xE6\xB5", "\xF0\x9F\x98", "\xC3",
        "\xC0\xAF", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
    });
    for (int round = 0; round < 4000; ++round) {
        const std::string utf8 = texts(0, 30);
        ASSERT_EQ(utf8ToGbk(utf8), utf8ToGbkByCharacter(utf8)) << percentEncoded(utf8);
    }
    for (int round = 0; round < 40; ++round) {
        const std::string utf8 = texts(1000, 30000);
        ASSERT_EQ(utf8ToGbk(utf8), utf8ToGbkByCharacter(utf8)) << "round " << round;
    }
}

// GBK characters, lead bytes without a fitting second byte, codes outside the table and bytes
// that start no character.
TEST(GbkText, GbkToUtf8AgreesWithACharacterByCharacterConversion)
{
    RandomTexts texts({
        "a", "%", std::string_view("\0", 1), "\x7F",
        // characters
        "\xC2\xD6", "\xBA\xA3", "\xA3\xB1", "\x81\x40", "\xFE\x4F", "\x80",
        // a lead byte alone or with a wrong second byte, codes outside the table, a byte that
        // starts nothing
        "\xB0", "\xC2\x7F", "\x81\x20", "\xAA\xA1", "\xA2\xA0", "\xFF",
    });
    for (int round = 0; round < 4000; ++round) {
        const std::string gbk = texts(0, 30);
        ASSERT_EQ(gbkToUtf8(gbk), gbkToUtf8ByCharacter(gbk)) << percentEncoded(gbk);
    }
    for (int round = 0; round < 40; ++round) {
        const std::string gbk = texts(1000, 30000);
        ASSERT_EQ(gbkToUtf8(gbk), gbkToUtf8ByCharacter(gbk)) << "round " << round;
    }
}

constexpr size_t megabyte = 1 << 20;

struct TimedCase {
    const char* name;
    std::string input;
    std::string expected;
    std::function<std::string(std::string_view)> convert;
};

// A megabyte of emoji; a megabyte of Chinese and ASCII in runs that convert cleanly, each
// followed by a run dense with characters GBK lacks and by a byte that is no UTF-8; a
// megabyte of bytes that start no GBK character.
std::vector<TimedCase> megabyteCases()
{
    TimedCase emoji{"emoji", "", "", utf8ToGbk};
    while (emoji.input.size() < megabyte) {
        emoji.input += "\xF0\x9F\x98\x80";
        emoji.expected += "%F0%9F%98%80";
    }

    TimedCase mixed{"mixed", "", "", utf8ToGbk};
    while (mixed.input.size() < megabyte) {
        for (int n = 0; n < 2000; ++n) {
            mixed.input += "轮播 ad ";
            mixed.expected += "\xC2\xD6\xB2\xA5 ad ";
        }
        for (int n = 0; n < 8000; ++n) {
            mixed.input += "\xF0\x9F\x98\x80海한";
            mixed.expected += "%F0%9F%98%80\xBA\xA3%ED%95%9C";
        }
        mixed.input += '\xFF';
        mixed.expected += "%FF";
    }

    TimedCase undecodable{"undecodable GBK", std::string(megabyte, '\xFF'), "", gbkToUtf8};
    for (size_t n = 0; n < megabyte; ++n)
        undecodable.expected += "\xEF\xBF\xBD";

    return {emoji, mixed, undecodable};
}

// Every stop of iconv at a character to percent-encode or replace costs the same small work,
// wherever it lies, so a megabyte of them converts in a few milliseconds of CPU time. The bound
// leaves room for slow and sanitizer builds; a cost that grows with the text ahead of each stop
// takes seconds here. It bounds the thread's CPU time, which other work on the machine does not
// stretch.
TEST(GbkText, AMegabyteFullOfStopsConvertsWithinASecond)
{
    for (const TimedCase& c : megabyteCases()) {
        const auto start = threadCpuTime();
        const std::string output = c.convert(c.input);
        const auto used = threadCpuTime() - start;
        EXPECT_LT(used, std::chrono::seconds(1)) << c.name;
        EXPECT_TRUE(output == c.expected) << c.name << ": the output differs";
    }
}

} // namespace
