#pragma once

#include "core/gbk_text.h"
#include "jobs/worker_protocol.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Limits of one page fetch, in milliseconds and bytes. Each request, a follow-up included, has
// the two time-outs of its own; 0 leaves a time-out to libcurl (none for the whole request,
// 300 s for the connect).
struct PageBounds {
    long connectTimeoutMs = requestConnectTimeoutMs;
    long totalTimeoutMs = requestTotalTimeoutMs;
    int maxFollowUps = 5; // requests after a "301"; the answer past them is read as a page
    // A body that grows past this many bytes fails the fetch, it is not cut short.
    std::size_t maxBodyBytes = maxPageBytes;
};

// The page, or why there is none.
struct FetchedPage {
    // Nothing when no request could be made, a transfer failed before the first byte of its
    // body, or the body grew past the cap.
    std::optional<GbkText> text;
    std::string failure; // why there is no text, or why the text is cut short
};

// Fetches one page with a blocking HTTP/1.1 request: a GET, or a POST with an empty body. Every
// request carries the same fixed agent and headers, its Referer naming `url` exactly as given,
// also on a follow-up. An answer "HTTP/1.1 301 Moved" is followed to its Location with the path
// just asked for appended, at most bounds.maxFollowUps times; any other status is a page like
// any other, an error page's body included. The page text is the body as GBK text, converted
// from UTF-8 where the body or the headers say so (web/page_response.h). A transfer that breaks
// off part-way (a reset, a time-out, a close short of the announced length) gives the part of
// the body that arrived, read as a whole body would be.
//
// The address is split by the rules of web/page_text.h: no scheme means http, "https" in any
// case means TLS, a port after the host wins over the scheme's. No proxy is used. An address
// holding a line break or a zero byte gets no request. Safe to call from several threads.
FetchedPage fetchPage(std::string_view url, PageMethod method = PageMethod::Get, const PageBounds& bounds = {});
