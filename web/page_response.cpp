/*
 * Turns one response into a follow-up address and page text. readResponse first normalises the raw
 * headers, reads a "301" and its Location from them, then decodes the body as UTF-8 or GBK from
 * declarations in the headers or near the start of the body.
 */
#include "web/page_response.h"

#include "web/gbk_search.h"
#include "web/page_text.h"

#include <algorithm>

namespace {

// A body declares UTF-8 near its start: its first "utf-8" begins before this offset.
constexpr std::size_t utf8DeclarationReach = 499;

bool declaresUtf8(std::string_view headers, std::string_view body)
{
    constexpr std::string_view marker = "utf-8";
    // The window is 499 - 1 + 5 = 503 bytes, so a "utf-8" starting at offset 498 fits whole and
    // one starting at 499 is cut off.
    const std::string_view start = body.substr(0, utf8DeclarationReach - 1 + marker.size());
    return findInGbk(start, marker) != std::string_view::npos ||
           findInGbk(headers, marker, 0, LetterCase::Ignored) != std::string_view::npos;
}

} // namespace

GbkText headersAsRead(std::string_view rawHeaders)
{
    // The +1 is the terminating zero byte: 4999 bytes of headers still fit, 5000 do not.
    if (rawHeaders.size() + 1 > rawHeaderRoom)
        return GbkText(rawHeaderRoom, ' ');
    return GbkText(rawHeaders);
}

GbkText locationValue(std::string_view headers)
{
    std::optional<std::string_view> lastLine;
    for (std::size_t lineAt = 0; lineAt <= headers.size();) {
        // With no further "\r\n", find gives npos and min turns that into the end, so the last
        // line runs to the end and lineAt then passes the size, ending the loop.
        const std::size_t lineEnd = std::min(headers.size(), headers.find("\r\n", lineAt));
        const std::string_view line = headers.substr(lineAt, lineEnd - lineAt);
        // Later matches overwrite earlier ones, so the last matching line wins.
        if (findInGbk(line, "Location:") != std::string_view::npos)
            lastLine = line;
        lineAt = lineEnd + 2;
    }
    return lastLine ? valueAfterColon(*lastLine) : GbkText(headers);
}

bool movedPermanently(std::string_view headers) { return textBetween(headers, "HTTP/1.1 ", " Moved") == "301"; }

GbkText pageText(std::string_view headers, std::string_view body)
{
    const bool utf8 = declaresUtf8(headers, body);
    // The UTF-8 check above saw the whole body, so a declaration after the first zero byte still
    // selects conversion.
    body = body.substr(0, body.find('\0'));
    return utf8 ? utf8ToGbk(body) : GbkText(body);
}

ResponseReading readResponse(std::string_view requestedUrl, std::string_view rawHeaders, std::string_view body)
{
    const GbkText headers = headersAsRead(rawHeaders);
    ResponseReading reading;
    // The text is filled in even when a follow-up is set, so the caller still has a page when it
    // stops following.
    if (movedPermanently(headers))
        reading.followUp = locationValue(headers) + pathOfUrl(requestedUrl);
    reading.text = pageText(headers, body);
    return reading;
}
