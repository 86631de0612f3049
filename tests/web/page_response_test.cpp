/*
 * Tests the functions that read a raw response from fixed strings, with no network involved.
 * headersAsRead blanks any head that reaches rawHeaderRoom, and locationValue and movedPermanently
 * read the status and Location. readResponse combines these into a follow-up URL and page text,
 * and pageText decides whether a UTF-8 body is converted to GBK.
 */
#include "web/page_response.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

const std::string chineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87"; // 中文
// The GBK bytes the conversion must produce for chineseUtf8.
const std::string chineseGbk = "\xD6\xD0\xCE\xC4";

// Raw headers of exactly `size` bytes that would mean a "301" to http://b.cn/ with a UTF-8 body.
std::string movedHeadersOfSize(std::size_t size)
{
    const std::string start = "HTTP/1.1 301 Moved Permanently\r\nLocation: http://b.cn/\r\n"
                              "Content-Type: text/html; charset=utf-8\r\nX-Padding: ";
    const std::string end = "\r\n\r\n";
    // size must be at least the length of start plus end, because the padding count is unsigned.
    return start + std::string(size - start.size() - end.size(), 'p') + end;
}

TEST(ResponseReading, HeadersThatDoNotFitTheRoomAreAbsent)
{
    // Sizes one below the room, exactly the room and well past it; only the first fits.
    for (const std::size_t size : {rawHeaderRoom - 1, rawHeaderRoom, rawHeaderRoom + 1000}) {
        SCOPED_TRACE(size);
        const bool fits = size < rawHeaderRoom;
        const std::string headers = movedHeadersOfSize(size);
        // A head that does not fit reads as rawHeaderRoom spaces, so neither a Location nor a
        // charset can be found in it.
        EXPECT_EQ(headersAsRead(headers), fits ? headers : std::string(rawHeaderRoom, ' '));

        const ResponseReading reading = readResponse("http://a.cn/x", headers, chineseUtf8);
        // The requested path "/x" is appended to a Location ending in "/", giving the doubled
        // slash.
        EXPECT_EQ(reading.followUp, fits ? std::optional<std::string>("http://b.cn//x") : std::nullopt);
        EXPECT_EQ(reading.text, fits ? chineseGbk : chineseUtf8);
    }
}

// A case-sensitive search for "Location:" where the last match wins, so Content-Location counts
// too, and the value runs from the first colon of that line; with no match, the whole header text
// is returned.
TEST(ResponseReading, LocationIsTheLastLineThatHoldsIt)
{
    const struct {
        const char* name;
        std::string headers, expected;
    } cases[] = {
        {"one line", "HTTP/1.1 301 Moved\r\nLocation:  http://b.cn \r\n\r\n", "http://b.cn"},
        {"the last line wins", "HTTP/1.1 301 Moved\r\nLocation: http://b.cn\r\nLocation: http://c.cn\r\n\r\n", "http://c.cn"},
        {"any line that holds it", "HTTP/1.1 301 Moved\r\nLocation: http://b.cn\r\nContent-Location: /c\r\n\r\n", "/c"},
        {"from the first colon", "HTTP/1.1 301 Moved\r\nX: Location: y\r\n\r\n", "Location: y"},
        {"without line endings", "Location: http://b.cn", "http://b.cn"},
        {"exact case only", "HTTP/1.1 301 Moved\r\nlocation: http://b.cn\r\n\r\n",
         "HTTP/1.1 301 Moved\r\nlocation: http://b.cn\r\n\r\n"},
        {"none: the whole header text", "HTTP/1.1 301 Moved\r\n\r\n", "HTTP/1.1 301 Moved\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locationValue(c.headers), c.expected) << c.name;
}

// As the cases show, the version is compared in any case, the code must be exactly 301 and the
// reason must begin with Moved.
TEST(ResponseReading, OnlyAnHttp11MovedIsAMovedPermanently)
{
    const struct {
        const char* statusLine;
        bool moved;
    } cases[] = {
        {"HTTP/1.1 301 Moved Permanently", true},
        {"http/1.1 301 MOVED", true},
        {"HTTP/1.1 301 Moved", true},
        {"HTTP/1.0 301 Moved Permanently", false},
        {"HTTP/1.1 302 Found", false},
        {"HTTP/1.1 302 Moved Temporarily", false},
        {"HTTP/1.1 301 Permanently Moved", false},
        {"HTTP/1.1 3011 Moved", false},
        {"HTTP/1.1 301", false},
    };
    for (const auto& c : cases) {
        const std::string headers = c.statusLine + "\r\nLocation: http://b.cn\r\n\r\n"s;
        EXPECT_EQ(movedPermanently(headers), c.moved) << c.statusLine;
        EXPECT_EQ(readResponse("http://a.cn/", headers, "body").followUp.has_value(), c.moved) << c.statusLine;
    }
}

// An address without a path appends "/", so a Location of /in becomes /in/.
TEST(ResponseReading, AFollowUpAppendsThePathJustAskedFor)
{
    const std::string moved = "HTTP/1.1 301 Moved Permanently\r\n";
    const struct {
        const char* requested;
        std::string headers, followUp;
    } cases[] = {
        {"http://a.cn/x?y=1", moved + "Location: http://b.cn\r\n\r\n", "http://b.cn/x?y=1"},
        {"http://a.cn", moved + "Location: http://b.cn/in\r\n\r\n", "http://b.cn/in/"},
        {"a.cn/p", moved + "Location: /q\r\n\r\n", "/q/p"},
        // No Location: the header text itself, which no request can be made for.
        {"http://a.cn/p", moved + "\r\n", moved + "\r\n/p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readResponse(c.requested, c.headers, "").followUp, c.followUp) << c.requested;
}

TEST(ResponseReading, PageText)
{
    const std::string plain = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";
    const std::string utf8Headers = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n";
    // A match may start at body index 498 but not 499: "autf-8" after 498 bytes puts utf-8 at 499,
    // so the text stays UTF-8.
    const std::string before498(498, 'a');
    const struct {
        const char* name;
        std::string headers, body, expected;
    } cases[] = {
        {"GBK as it is", plain, chineseGbk, chineseGbk},
        {"utf-8 at 0", plain, "utf-8" + chineseUtf8, "utf-8" + chineseGbk},
        {"utf-8 at 498", plain, before498 + "utf-8" + chineseUtf8, before498 + "utf-8" + chineseGbk},
        {"utf-8 at 499", plain, before498 + "autf-8" + chineseUtf8, before498 + "autf-8" + chineseUtf8},
        {"only the first utf-8 counts", plain, std::string(600, 'a') + "utf-8 utf-8" + chineseUtf8,
         std::string(600, 'a') + "utf-8 utf-8" + chineseUtf8},
        {"UTF-8 in the body alone", plain, "UTF-8" + chineseUtf8, "UTF-8" + chineseUtf8},
        {"utf-8 at a second byte", plain, "\xB0utf-8" + chineseUtf8, "\xB0utf-8" + chineseUtf8},
        {"charset=UTF-8 in the headers", utf8Headers, chineseUtf8, chineseGbk},
        {"utf-8 anywhere in the headers", plain + "X: Utf-8\r\n\r\n", chineseUtf8, chineseGbk},
        {"the text ends at a zero byte", plain, "abc\0def"s, "abc"},
        {"a converted text ends there too", utf8Headers, chineseUtf8 + "\0def"s, chineseGbk},
        {"utf-8 after the zero byte still counts", plain, chineseUtf8 + "\0utf-8"s, chineseGbk},
        {"bytes that are no UTF-8 stay visible", utf8Headers, "a\xFF\xC3" "b", "a%FF%C3b"},
        {"an empty body", utf8Headers, "", ""},
    };
    // Text is cut at the first zero byte, after any conversion, yet the search for utf-8 still
    // covers the bytes past it.
    for (const auto& c : cases)
        EXPECT_EQ(pageText(c.headers, c.body), c.expected) << c.name;
}

} // namespace
