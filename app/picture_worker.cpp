// pelmora-picture-worker: downloads a picture and makes from it the pictures the window shows and
// the cache copies, outside the desktop program's process. A program of its own so that the
// plain downloads of pelmora-worker (start-up among them) do not load the image library and its
// codecs. It reads one encoded PictureRequest from standard input and writes one PictureAnswer
// to standard output, which it then closes: the window has its answer while the worker goes on
// to write the cache copies. A request it cannot read ends it with status 2 and a line on
// standard error.
#include "app/own_limits.h"
#include "picture/picture_job.h"
#include "picture/picture_worker_limits.h"
#include "web/download.h"
#include "jobs/worker_input.h"
#include "jobs/worker_start.h"
#include "jobs/worker_protocol.h"
#include "files/whole_file.h"

#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
static_assert(pictureWorkerSanitizerRssMiB == 1024, "the options below say 1024");
// Read by AddressSanitizer before the program starts.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "hard_rss_limit_mb=1024:allocator_may_return_null=1";
}
#endif

int main()
{
    limitOwnResources();
    prepareWorkerProcess();
    ignoreFileSizeSignal();
    const std::optional<std::string> input = readRequestBytes();
    const std::optional<PictureRequest> request = input ? decodePictureRequest(*input) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "pelmora-picture-worker: standard input holds no picture request\n");
        return 2;
    }
    // Stale copies go before the download: a worker ended on the way leaves none behind.
    deleteCacheCopies(*request);
    const std::optional<std::string> downloaded =
        download(request->address, DownloadBounds{.maxBodyBytes = maxPictureBytes});
    PictureJob job(*request, downloaded);
    const bool answered = writeAnswerBytes(encode(job.answer())) && std::fclose(stdout) == 0;
    if (!answered)
        return 1; // the window is gone or reads no more: nobody waits for the copies either
    yieldToAnswers();
    job.writeCacheCopies();
    return 0;
}
