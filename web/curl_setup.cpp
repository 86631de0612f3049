/*
 * Process-wide libcurl set-up and the limits applied to each transfer handle.
 */
#include "web/curl_setup.h"

#include <mutex>

void initCurlOnce()
{
    static std::once_flag once;
    // call_once makes concurrent first callers wait until the global init has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setTransferBounds(CURL* handle, long connectTimeoutMs, long totalTimeoutMs, std::size_t maxBodyBytes)
{
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    // A cap of 0 means no limit, so the option is left unset and libcurl's default applies.
    if (maxBodyBytes > 0)
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
}
