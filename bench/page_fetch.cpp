// One fetch of a 20 KB page on loopback as the window runs it (a page job: the page worker
// started, the page fetched with libcurl, the answer read back on the user-interface thread),
// against curl fetching the same page as a whole process, in alternating runs of one program.
// Bound: the page job takes at most 1.5 times curl's time.
//   pelmora-page-fetch [CURL]      (CURL: the curl program, "curl" from PATH by default)
#include "bench/window_bench.h"
#include "tests/support/loopback_server.h"
#include "jobs/worker_jobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds one run of curl takes, its output thrown away; negative when it failed.
double timeCurl(const std::string& curl, const std::string& url)
{
    char* argv[] = {const_cast<char*>(curl.c_str()), const_cast<char*>("-s"), const_cast<char*>("-o"),
                    const_cast<char*>("/dev/null"), const_cast<char*>(url.c_str()), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    if (posix_spawnp(&child, curl.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = clock.nsecsElapsed() / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// Milliseconds one page job takes, from its start until its answer is handed over.
double timePageJob(WorkerJobs& jobs, const std::string& url, std::size_t expectedBytes)
{
    PageRequest request;
    request.url = url;
    QEventLoop loop;
    bool complete = false;
    QElapsedTimer clock;
    clock.start();
    const auto job = jobs.startPage(request, [&](const PageAnswer& answer) {
        complete = answer.outcome == JobOutcome::Done && answer.text.size() == expectedBytes;
        loop.quit();
    });
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    return complete ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::string curl = argc > 1 ? argv[1] : "curl";

    std::string page = "<html><body>";
    while (page.size() < 20 * 1024 - 16)
        page += "<p>Pelmora shop page text " + std::to_string(page.size()) + "</p>";
    page += "</body></html>";
    LoopbackServer server;
    server.serve("/page.html", LoopbackServer::okAnswer(page, "text/html"));
    const std::string url = server.url("/page.html");

    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    std::vector<double> ours, theirs;
    for (int round = 0; round < 5; ++round) {
        timePageJob(jobs, url, page.size());
        timeCurl(curl, url);
    }
    for (int run = 0; run < 60; ++run) {
        const double a = timePageJob(jobs, url, page.size());
        const double b = timeCurl(curl, url);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a fetch failed (page job %.1f, curl %.1f)\n", a, b);
            return 1;
        }
        ours.push_back(a);
        theirs.push_back(b);
    }
    std::printf("20 KB page on loopback, 60 alternating runs: page job median %.2f ms, curl median %.2f ms, "
                "ratio %.2f (bound 1.5)\n",
                median(ours), median(theirs), median(ours) / median(theirs));
    return 0;
}
