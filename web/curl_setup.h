#pragma once

#include <curl/curl.h>

#include <cstddef>

// libcurl's process-wide set-up, done once before the first handle; safe from any thread.
void initCurlOnce();

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The bounds every transfer of the program runs under: http and https only (redirects too),
// the connect and whole-request time-outs, a body cap (0: none) that an announced length past
// it fails at once, no signals (safe off the main thread), and a resolver that never answers
// left behind at the connect time-out instead of being waited for.
void setTransferBounds(CURL* handle, long connectTimeoutMs, long totalTimeoutMs, std::size_t maxBodyBytes);
