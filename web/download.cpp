#include "web/download.h"

#include "web/capped_body.h"
#include "web/curl_setup.h"

#include <memory>

namespace {

// The address parsed by libcurl without a guessed scheme, so that a bare word or "host:port"
// fails here instead of becoming an http look-up; the allowed protocols rule out the rest.
std::unique_ptr<CURLU, CurlDeleter> parsedUrl(std::string_view address)
{
    std::unique_ptr<CURLU, CurlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return nullptr;
    return url;
}

} // namespace

std::optional<std::string> download(std::string_view address, const DownloadBounds& bounds)
{
    if (address.empty() || address.find('\0') != std::string_view::npos)
        return std::nullopt;
    initCurlOnce();
    const auto url = parsedUrl(address);
    if (!url)
        return std::nullopt;
    const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle)
        return std::nullopt;

    CappedBody body{.cap = bounds.maxBodyBytes};
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_CURLU, url.get());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, bounds.maxRedirects);
    setTransferBounds(h, bounds.connectTimeoutMs, bounds.totalTimeoutMs, bounds.maxBodyBytes);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToCappedBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

    if (curl_easy_perform(h) != CURLE_OK)
        return std::nullopt;
    return std::move(body.bytes);
}
