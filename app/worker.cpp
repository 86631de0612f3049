// pelmora-worker: the downloads the desktop program runs outside its own process. It reads one
// encoded DownloadRequest from standard input and writes one DownloadAnswer to standard output:
// Done with the body whatever the HTTP status, or Failed with the reason. A request it cannot
// read ends it with status 2 and a line on standard error.
#include "web/download.h"
#include "web/worker_input.h"
#include "web/worker_protocol.h"

#include <cstdio>

int main()
{
    const std::optional<std::string> input = readRequestBytes();
    const std::optional<DownloadRequest> request = input ? decodeDownloadRequest(*input) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "pelmora-worker: standard input holds no download request\n");
        return 2;
    }
    DownloadAnswer answer;
    if (std::optional<std::string> body = download(request->address, DownloadBounds{.maxBodyBytes = request->maxBodyBytes})) {
        answer.outcome = JobOutcome::Done;
        answer.body = std::move(*body);
    } else {
        answer.failure = "the address could not be downloaded";
    }
    return writeAnswerBytes(encode(answer)) ? 0 : 1;
}
