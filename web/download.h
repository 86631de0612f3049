#pragma once

#include "jobs/worker_protocol.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Limits of one download, in milliseconds and bytes. A time-out of 0 leaves it to libcurl: no
// limit for the whole request, 300 s for the connect.
struct DownloadBounds {
    long connectTimeoutMs = requestConnectTimeoutMs;
    long totalTimeoutMs = requestTotalTimeoutMs;
    long maxRedirects = 5;
    // A body that grows past this many bytes ends the download as failed, not cut short.
    std::size_t maxBodyBytes = maxPictureBytes;
};

// Fetches an http:// or https:// address with one blocking GET and returns the body bytes,
// whatever the status: an error page's body comes back as it is, an empty body as an empty
// string. Redirects are followed up to bounds.maxRedirects times, only to http or https.
// Nothing comes back for an empty address, any other scheme or a bare word (nothing is looked
// up or opened), and any transfer failure: no connection, an unknown host, a time-out, a body
// shorter than announced or longer than bounds.maxBodyBytes, and a redirect chain longer than
// the bound (its last 30x body is not returned either).
// Safe to call from several threads at once.
std::optional<std::string> download(std::string_view address, const DownloadBounds& bounds = {});
