/*
 * Adds each piece libcurl delivers to a CappedBody unless it would pass the cap.
 */
#include "web/capped_body.h"

#include <algorithm>
#include <bit>

std::size_t appendToCappedBody(char* data, std::size_t size, std::size_t count, void* target)
{
    CappedBody& body = *static_cast<CappedBody*>(target);
    const std::size_t length = size * count;
    // Comparing with the room left avoids overflowing size plus length; returning 0 makes libcurl
    // fail the transfer.
    if (length > body.cap - body.bytes.size()) {
        body.overCap = true;
        return 0;
    }
    const std::size_t needed = body.bytes.size() + length;
    if (needed > body.bytes.capacity())
        body.bytes.reserve(std::min(body.cap, std::bit_ceil(needed)));
    body.bytes.append(data, length);
    return length;
}
