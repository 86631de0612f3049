#pragma once

#include <string>
#include <string_view>

// Limits of one download, in milliseconds. A time-out of 0 leaves it to libcurl: no limit for
// the whole request, 300 s for the connect.
struct DownloadBounds {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    long maxRedirects = 5;
};

// Fetches an http:// or https:// address with one blocking GET and returns the body bytes,
// whatever the status: an error page's body comes back as it is. Redirects are followed up
// to bounds.maxRedirects times, only to http or https. The result is empty for an empty
// address, any other scheme or a bare word (nothing is looked up or opened), and any transfer
// failure: no connection, an unknown host, a time-out, a body shorter than announced, and a
// redirect chain longer than the bound (its last 30x body is not returned either).
// Safe to call from several threads at once.
std::string download(std::string_view address, const DownloadBounds& bounds = {});
