/*
 * Tests GBK text helpers and address parsing. textBetween finds text between two markers, while
 * hostOfUrl, portOfUrl and pathOfUrl split an address into parts. asksForHttps and valueAfterColon
 * read small pieces, and requestAddressOf combines the parts into a checked RequestAddress or
 * nullopt. Texts and markers are GBK bytes built from UTF-8 literals, and several cases check that
 * the second byte of a double-byte character is never taken for ASCII.
 */
#include "web/page_text.h"

#include "web/request_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

// Lets cases be written as readable UTF-8 literals but compared as GBK.
GbkText gbk(std::string_view utf8) { return utf8ToGbk(utf8); }

TEST(TextBetween, Cases)
{
    const struct {
        const char* name;
        GbkText text, start, end, expected;
    } cases[] = {
        {"between the markers", "a<b>c", "<", ">", "b"},
        {"markers that touch", "a<>c", "<", ">", ""},
        {"no start marker", "a<b>c", "[", ">", ""},
        {"no end marker", "a<b>c", "<", "]", ""},
        {"the end marker only counts after the start", "]a[b]c]", "[", "]", "b"},
        {"the first start marker wins", "[a][b]", "[", "]", "a"},
        {"an empty start marker is found at the start", "abc", "", "c", "ab"},
        {"letters of either case", "<DIV Class=Count>7</div>", "<div class=COUNT>", "</DIV>", "7"},
        {"quote token in both markers", "<p id=\"n\">42\"x", gbk("<p id=#引号n#引号>"), gbk("#引号"), "42"},
        {"quote token as its GBK bytes", "a\"b\"", "#\xD2\xFD\xBA\xC5", "#\xD2\xFD\xBA\xC5", "b"},
        {"quote token in the text is text", gbk("x#引号y\"z;"), gbk("#引号"), ";", "z"},
        // 0xB0 0x61 is one character whose second byte is "a".
        {"no start at a second byte", "\xB0" "a1a2;", "a", ";", "2"},
        {"no end at a second byte", "[x\xB0]y]", "[", "]", "x\xB0]y"},
        {"a second byte keeps its case", "\x81\x41=v;", "\x81\x61=", ";", ""},
        {"a double-byte marker", "\x81\x41=v;", "\x81\x41=", ";", "v"},
        {"a lone lead byte at the end", "[ab\xB0", "[", "\xB0", "ab"},
    };
    // Letters match in either case, though a second byte keeps its case. The quote token in a
    // marker stands for a double quote, but in the text it is plain text. Matches never start or
    // end at a second byte, and a missing marker gives an empty result.
    for (const auto& c : cases)
        EXPECT_EQ(textBetween(c.text, c.start, c.end), c.expected) << c.name;
}

// The markers the usage counter reads the announcement page with.
TEST(TextBetween, FindsTheCountOfAnAnnouncementPage)
{
    const GbkText start = gbk("<div class=#引号count#引号>\r\n            有 ");
    const GbkText end = gbk(" 人浏览");
    EXPECT_EQ(textBetween(gbk("<html><DIV CLASS=\"count\">\r\n            有 1234 人浏览</DIV>"), start, end), "1234");
    // Apart from letter case, spacing and quote style must match exactly: one space fewer, or
    // single quotes, give an empty result.
    EXPECT_EQ(textBetween(gbk("<div class=\"count\">\r\n           有 1234 人浏览"), start, end), "");
    EXPECT_EQ(textBetween(gbk("<div class='count'>\r\n            有 1234 人浏览"), start, end), "");
}

TEST(AddressParts, HostPortAndPath)
{
    const struct {
        GbkText url;
        GbkText host, hostWithPort;
        int port;
        GbkText path;
    } cases[] = {
        {"host", "host", "host", 80, "/"},
        {"host/", "host", "host", 80, "/"},
        {"HOST:8080/a?b", "host", "host:8080", 8080, "/a?b"},
        {"http://www.Example.com/Shop/Index.html?a=B#c", "www.example.com", "www.example.com", 80, "/Shop/Index.html?a=B#c"},
        {"HTTP://127.0.0.1:8080", "127.0.0.1", "127.0.0.1:8080", 8080, "/"},
        {"https://shop.example.cn/x", "shop.example.cn", "shop.example.cn", 443, "/x"},
        {"HTTPS://shop.example.cn:444/x", "shop.example.cn", "shop.example.cn:444", 444, "/x"},
        {"Https://shop.example.cn", "shop.example.cn", "shop.example.cn", 443, "/"},
        // The host is looked for after the scheme: a host that is also a piece of "http" is not
        // found inside the scheme.
        {"https://h", "h", "h", 443, "/"},
        {"HTTPS://h:444/x", "h", "h:444", 444, "/x"},
        {"http://h:1/https://x", "h", "h:1", 1, "/https://x"},
        {"tp/x", "tp", "tp", 80, "/x"},
        // Only an address that begins with it is https; a later "http://" names the host.
        {"http://a.cn:81/https://b.cn/", "a.cn", "a.cn:81", 81, "/https://b.cn/"},
        {"a.cn/go?to=http://b.cn", "b.cn", "b.cn", 80, "/"},
        {"a.cn:/x", "a.cn", "a.cn:", 0, "/x"},
        {"a.cn:12ab/x", "a.cn", "a.cn:12ab", 12, "/x"},
        {"a.cn:99999/", "a.cn", "a.cn:99999", 99999, "/"},
        {"a.cn:1:2/", "a.cn", "a.cn:1:2", 2, "/"},
        {gbk("http://A.cn/商品 页?名=Ｘ"), "a.cn", "a.cn", 80, gbk("/商品 页?名=Ｘ")},
        {"", "", "", 80, "/"},
    };
    // The host is lower-cased but the path keeps its case; digits are read up to the first
    // non-digit after the last colon, so 12ab gives 12 and 1:2 gives 2. An empty port gives 0, no
    // range is checked, and the default is 80, or 443 for https.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(hostOfUrl(c.url, false), c.host);
        EXPECT_EQ(hostOfUrl(c.url, true), c.hostWithPort);
        EXPECT_EQ(portOfUrl(c.url), c.port);
        EXPECT_EQ(pathOfUrl(c.url), c.path);
    }
}

TEST(AddressParts, LowerCasingLeavesDoubleByteCharactersAlone)
{
    // 0x81 0x41 is one character whose second byte is "A".
    EXPECT_EQ(hostOfUrl("http://X\x81\x41.cn/", false), "x\x81\x41.cn");
}

TEST(AddressParts, HttpsIsTheFirstFiveCharactersInAnyCase)
{
    // Only a case-insensitive https prefix counts; it need not be followed by a colon or slashes.
    for (const char* url : {"https://a.cn", "HTTPS://a.cn", "hTtPs:a.cn", "https"})
        EXPECT_TRUE(asksForHttps(url)) << url;
    for (const char* url : {"http://a.cn", "a.cn/https", " https://a.cn", "http", ""})
        EXPECT_FALSE(asksForHttps(url)) << url;
}

// Takes the text after the first colon and trims spaces but not tabs; text without a colon gives
// an empty value.
TEST(ValueAfterColon, Cases)
{
    const struct {
        GbkText text, expected;
    } cases[] = {
        {"Location: http://a.cn/x", "http://a.cn/x"},
        {"Location:   http://a.cn/  ", "http://a.cn/"},
        {"Location:http://a.cn:81/", "http://a.cn:81/"},
        {"Location: \tx\t ", "\tx\t"},
        {"Location:", ""},
        {"Location:    ", ""},
        {"no colon", ""},
        {":", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueAfterColon(c.text), c.expected) << c.text;
}

// Unlike portOfUrl, an empty port falls back to the scheme default. Only bytes a request line
// cannot carry, such as spaces, tabs, DEL and high bytes, are percent-encoded, while existing %
// sequences, | and # stay as they are.
TEST(RequestAddress, WhereTheRequestGoes)
{
    const struct {
        GbkText url;
        RequestAddress expected;
    } cases[] = {
        {"127.0.0.1:8080/x", {false, "127.0.0.1", 8080, "/x"}},
        {"host", {false, "host", 80, "/"}},
        {"HTTPS://Shop.Example.cn/a b", {true, "shop.example.cn", 443, "/a%20b"}},
        {"https://shop.example.cn:80/", {true, "shop.example.cn", 80, "/"}},
        {"http://a.cn:65535/", {false, "a.cn", 65535, "/"}},
        {"http://a.cn:/x", {false, "a.cn", 80, "/x"}},
        {"https://a.cn:/x", {true, "a.cn", 443, "/x"}},
        {gbk("http://a.cn/%41?q=中\t#f|\x7F"), {false, "a.cn", 80, "/%41?q=%D6%D0%09#f|%7F"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requestAddressOf(c.url), c.expected) << c.url;
}

// Each is refused: control characters, an empty or missing host, a space, user info, an encoded
// slash or non-ASCII bytes in the host, and ports that are signed or above 65535.
TEST(RequestAddress, NoRequestForAddressesThatCannotBeAskedFor)
{
    const std::string urls[] = {
        "http://a.cn/x\r\nX-Injected: 1",
        "http://a.cn/x\n",
        "http://a.cn/x\r",
        "http://a.cn/x\0y"s,
        "",
        "http://",
        "http://:80/",
        "http://a b/",
        "http://user@a.cn/",
        "http://a.cn%2F/",
        gbk("http://例子.cn/"),
        "http://a.cn:65536/",
        "http://a.cn:-1/",
        "http://a.cn:99999999999/",
    };
    for (const std::string& url : urls)
        EXPECT_EQ(requestAddressOf(url), std::nullopt) << url;
}

} // namespace
