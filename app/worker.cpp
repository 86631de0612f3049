// pelmora-worker: the page fetches the desktop program runs outside its own process. It reads
// one encoded PageRequest from standard input, fetches the page with the request's method and
// time-outs (web/fetch_page.h) and writes one PageAnswer to standard output: Done with the page
// text whatever the HTTP status (the part that arrived, when a transfer broke off part-way), or
// Failed with the reason when no request could be made or a transfer brought no page. A request
// it cannot read ends it with status 2 and a line on standard error.
#include "web/fetch_page.h"
#include "jobs/worker_input.h"
#include "jobs/worker_start.h"
#include "jobs/worker_protocol.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// libcurl takes its time-outs as a long, which is 32 bits on Windows.
long curlMilliseconds(std::uint32_t ms)
{
    return static_cast<long>(std::min<std::uint32_t>(ms, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

int main()
{
    prepareWorkerProcess();
    ignoreFileSizeSignal();
    const std::optional<std::string> input = readRequestBytes();
    const std::optional<PageRequest> request = input ? decodePageRequest(*input) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "pelmora-worker: standard input holds no page request\n");
        return 2;
    }
    const PageBounds bounds{.connectTimeoutMs = curlMilliseconds(request->connectTimeoutMs),
                            .totalTimeoutMs = curlMilliseconds(request->totalTimeoutMs)};
    FetchedPage page = fetchPage(request->url, request->method, bounds);
    PageAnswer answer;
    if (page.text) {
        answer.outcome = JobOutcome::Done;
        answer.text = std::move(*page.text);
    } else {
        answer.failure = std::move(page.failure);
    }
    return writeAnswerBytes(encode(answer)) ? 0 : 1;
}
