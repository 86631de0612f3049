#include "core/gbk_text.h"
#include "core/messages.h"

#include <gtest/gtest.h>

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

} // namespace
