/*
 * Builds the secure flag, host, port and request-line target for an address from the page_text
 * functions, or nothing. Line breaks and zero bytes are refused first, then the host bytes and
 * port range are checked before the path is encoded.
 */
#include "web/request_address.h"

#include "web/page_text.h"

#include <algorithm>

namespace {

bool hostByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

std::string requestLineTarget(std::string_view path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string target;
    target.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x21 to 0x7E pass as written; a space, control bytes and every byte of 0x80 or
        // above become "%" and two upper-case hex digits, so byte 0xB0 becomes "%B0".
        if (byte > 0x20 && byte < 0x7F) {
            target += c;
        } else {
            target += '%';
            target += hex[byte >> 4];
            target += hex[byte & 0x0F];
        }
    }
    return target;
}

} // namespace

std::optional<RequestAddress> requestAddressOf(std::string_view url)
{
    // The view's length of 3 puts the zero byte in the set; a plain literal would end before it.
    if (url.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return std::nullopt;
    RequestAddress address;
    address.secure = asksForHttps(url);
    address.host = hostOfUrl(url, false);
    if (address.host.empty() || !std::ranges::all_of(address.host, hostByte))
        return std::nullopt;
    const int port = portOfUrl(url);
    if (port < 0 || port > 65535)
        return std::nullopt;
    address.port = static_cast<std::uint16_t>(port != 0 ? port : address.secure ? 443 : 80);
    address.target = requestLineTarget(pathOfUrl(url));
    return address;
}
