#pragma once

#include "core/gbk_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the page fetcher reads one response: another address to ask for after a "301", or the
// page text. Pure functions on the bytes of the response.
//
// The raw headers are those of the final response as received (interim 1xx answers left out):
// the status line and every header line, each ended by "\r\n" whatever line ending the server
// used, then the empty line "\r\n" that ends them. So "HTTP/1.1 200 OK\r\nA: b\r\n\r\n".

// Room for the raw headers, their terminating zero byte included.
inline constexpr std::size_t rawHeaderRoom = 5000;

// The raw headers as the fetcher reads them: headers that do not fit into rawHeaderRoom with
// their terminating zero byte read as rawHeaderRoom spaces, which hold no Location, no status
// and no character set.
GbkText headersAsRead(std::string_view rawHeaders);

// The value of the last header line that holds "Location:" (exact case), without blanks at
// either end; the whole header text when no line holds it.
GbkText locationValue(std::string_view headers);

// True when the text between "HTTP/1.1 " and " Moved" (ASCII case ignored) is "301".
bool movedPermanently(std::string_view headers);

// The body as page text: converted from UTF-8 when its first "utf-8" (exact case) begins
// within its first 499 bytes or the headers hold "utf-8" in any letter case, taken as GBK
// otherwise; it ends before the body's first zero byte.
GbkText pageText(std::string_view headers, std::string_view body);

struct ResponseReading {
    // After a "301": the Location value followed by the path of the address just asked for.
    std::optional<std::string> followUp;
    // The page text of this response, also of a "301" that is not followed.
    GbkText text;
};

ResponseReading readResponse(std::string_view requestedUrl, std::string_view rawHeaders, std::string_view body);
