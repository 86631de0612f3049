#include "web/fetch_page.h"

#include "web/capped_body.h"
#include "web/curl_setup.h"
#include "web/page_response.h"
#include "web/request_address.h"

#include <memory>

namespace {

constexpr const char* userAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; Qorvi; .NET CLR 2.0.50727; "
                                  ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

// What one request brought back.
struct Response {
    std::string headers;
    bool headersEnded = false;
    CappedBody body;
};

// Each line is kept with "\r\n" whatever ending it came with. A status line after the empty
// line starts the headers anew, so only the final answer stays, not an interim 1xx one; other
// lines there are trailers of a chunked body and are left out. Headers are kept only up to the
// room the reader gives them: longer ones read as absent anyway.
size_t takeHeaderLine(char* data, size_t size, size_t count, void* target)
{
    Response& response = *static_cast<Response*>(target);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (response.headersEnded) {
        if (!line.starts_with("HTTP/"))
            return length;
        response.headers.clear();
        response.headersEnded = false;
    }
    if (response.headers.size() < rawHeaderRoom)
        response.headers.append(line).append("\r\n");
    response.headersEnded = line.empty();
    return length;
}

using CurlUrl = std::unique_ptr<CURLU, CurlDeleter>;

// libcurl is given the parts one by one, so nothing in them is parsed as another part.
CurlUrl curlUrlOf(const RequestAddress& address)
{
    CurlUrl url(curl_url());
    const std::string port = std::to_string(address.port);
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, address.secure ? "https" : "http", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, address.host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK)
        return nullptr;
    return url;
}

std::unique_ptr<curl_slist, CurlDeleter> headerLines(std::string_view referer)
{
    curl_slist* lines = nullptr;
    for (const std::string& line : {"Referer: " + std::string(referer), std::string("Accept: */*"),
                                    std::string("Accept-Language: zh-cn"),
                                    std::string("Content-Type: application/x-www-form-urlencoded"),
                                    std::string("Expect:")}) { // "Expect:" keeps libcurl's own out
        curl_slist* longer = curl_slist_append(lines, line.c_str());
        if (!longer) {
            curl_slist_free_all(lines);
            return nullptr;
        }
        lines = longer;
    }
    return std::unique_ptr<curl_slist, CurlDeleter>(lines);
}

// One request for `address`; the reason it failed, or nothing with the response filled in. A
// transfer that broke off also leaves in the response what arrived before.
std::optional<std::string> request(const std::string& address, std::string_view referer, PageMethod method,
                                   const PageBounds& bounds, Response& response)
{
    const std::optional<RequestAddress> target = requestAddressOf(address);
    if (!target)
        return "no request can be made for the address: a line break, a zero byte, no usable host or port";
    const CurlUrl url = curlUrlOf(*target);
    if (!url)
        return "the address names no host libcurl accepts";
    const auto headers = headerLines(referer);
    const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!headers || !handle)
        return "libcurl could not be set up";

    response.body.cap = bounds.maxBodyBytes;
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_CURLU, url.get());
    curl_easy_setopt(h, CURLOPT_REQUEST_TARGET, target->target.c_str());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    if (method == PageMethod::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // A direct connection whatever the environment says; no redirects but the "301" rule.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // The body as the server sent it: nothing asked for a compressed one.
    curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    setTransferBounds(h, bounds.connectTimeoutMs, bounds.totalTimeoutMs, bounds.maxBodyBytes);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, takeHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToCappedBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);

    const CURLcode result = curl_easy_perform(h);
    if (result == CURLE_OK)
        return std::nullopt;
    if (response.body.overCap || result == CURLE_FILESIZE_EXCEEDED)
        return "the page is larger than " + std::to_string(bounds.maxBodyBytes) + " bytes";
    return curl_easy_strerror(result);
}

} // namespace

FetchedPage fetchPage(std::string_view url, PageMethod method, const PageBounds& bounds)
{
    initCurlOnce();
    std::string address(url);
    for (int followUps = 0;; ++followUps) {
        Response response;
        std::optional<std::string> failure = request(address, url, method, bounds, response);
        // A transfer that broke off after part of the body is read like a whole one: what
        // arrived is the page. Before the first byte, or past the cap, there is none.
        if (failure && (response.body.bytes.empty() || response.body.overCap))
            return {std::nullopt, std::move(*failure)};
        ResponseReading reading = readResponse(address, response.headers, response.body.bytes);
        if (!reading.followUp || followUps >= bounds.maxFollowUps)
            return {std::move(reading.text), failure.value_or(std::string())};
        address = std::move(*reading.followUp);
    }
}
