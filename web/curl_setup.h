#pragma once

#include <curl/curl.h>

// libcurl's process-wide set-up, done once before the first handle; safe from any thread.
void initCurlOnce();

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
