#pragma once

#include "core/gbk_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the page fetcher sends its request for an address, from the address's host, port and
// path (web/page_text.h).
struct RequestAddress {
    bool secure = false; // https, for an address whose first five characters are "https" in any case
    std::string host;    // lower-cased
    std::uint16_t port = 80;
    // The path as the request line carries it: bytes that have no place there (blanks, control
    // bytes and those of double-byte characters) percent-encoded, everything else as written.
    std::string target;

    bool operator==(const RequestAddress&) const = default;
};

// Nothing for an address no request can be made for: one holding a line break or a zero byte
// (it would smuggle lines into the request's headers), one whose host is empty or holds other
// bytes than ASCII letters, digits, "-", "." and "_", and one whose port is beyond 65535 or
// negative. Port 0, which an address gets from a ":" with no digits, is the scheme's own.
std::optional<RequestAddress> requestAddressOf(std::string_view url);
