// Times one change of the first image field with a 1920 x 500 photo-like PNG served on
// loopback, through the real picture worker: from the write until the size fields and both
// previews show the new picture, and until the worker has also written the JPEG and GIF copies.
// Also the longest stall of the user-interface thread during the change, which must stay under
// one frame (16 ms), and where the time goes: each step of the worker timed on its own in this
// process (the worker's start and end as a whole process with no request), the same number of
// times.
#include "bench/window_bench.h"
#include "bench/stall_monitor.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"
#include "jobs/worker_process.h"
#include "picture/decode_picture.h"
#include "picture/picture_job.h"
#include "picture/render_picture.h"
#include "picture/transcode_image.h"
#include "web/download.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs the event loop until the condition holds, looking every millisecond.
void runUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (condition())
            loop.quit();
    });
    check.start(1);
    loop.exec();
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Step {
    const char* name;
    std::vector<double> times;
};

// Each step of a picture job as the worker takes them, timed in this process.
std::vector<Step> timeSteps(const std::string& address, const QString& cacheFolder, int runs)
{
    std::vector<Step> steps = {{"worker start and end (a process with no request)", {}},
                               {"download", {}},
                               {"decode", {}},
                               {"preview (700 x 182 and 75 x 26)", {}},
                               {"answer encoded and read back", {}},
                               {"copies (JPEG and GIF, encoded and written) - after the answer", {}}};
    PictureRequest request;
    request.address = address;
    request.cacheCopies = {{PictureFormat::Jpeg, (cacheFolder + "/.step.jpg").toStdString()},
                           {PictureFormat::Gif, (cacheFolder + "/.step.gif").toStdString()}};
    request.measuredCopy = 0;
    request.renders = {{700, 182}, {75, 26}};
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        runWorker(PELMORA_PICTURE_WORKER_PATH, {}, 1024, std::chrono::seconds(10));
        steps[0].times.push_back(millisecondsSince(start));
        start = Clock::now();
        const std::optional<std::string> downloaded = download(address);
        steps[1].times.push_back(millisecondsSince(start));
        start = Clock::now();
        const GdImage picture = decodePicture(downloaded.value_or(""));
        steps[2].times.push_back(millisecondsSince(start));
        start = Clock::now();
        PictureAnswer answer;
        answer.outcome = JobOutcome::Done;
        answer.renders = renderPictures(picture.get(), request.renders);
        steps[3].times.push_back(millisecondsSince(start));
        start = Clock::now();
        const bool readBack = decodePictureAnswer(encode(answer)).has_value();
        steps[4].times.push_back(millisecondsSince(start));
        if (!picture || !readBack)
            return {};
        PictureJob job(request, downloaded);
        start = Clock::now();
        job.writeCacheCopies();
        steps[5].times.push_back(millisecondsSince(start));
    }
    return steps;
}

} // namespace

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    LoopbackServer server;
    server.serve("/poster.png", LoopbackServer::okAnswer(makePhotoLikePng(1920, 500), "image/png"));
    server.serve("/other.png", LoopbackServer::okAnswer(makePng(600, 200), "image/png"));
    const QString addresses[] = {QString::fromStdString(server.url("/poster.png")),
                                 QString::fromStdString(server.url("/other.png"))};

    SilentDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    window.show();
    auto* image = window.form().编辑框1_图片[0];
    auto* width = window.form().编辑框_海报宽度;
    auto* height = window.form().编辑框_高度;

    std::vector<double> times;
    std::vector<double> withCopies;
    std::vector<double> stalls;
    StallMonitor monitor;
    for (int run = 0; run < 21; ++run) {
        // In between, another picture, so that every run changes the size fields.
        image->write(addresses[1]);
        runUntil([&] { return window.pictureLoader().pendingCount() == 0 && jobs.writingCount() == 0; });

        QElapsedTimer clock;
        monitor.start();
        QTimer::singleShot(0, [&] {
            clock.start();
            image->write(addresses[0]);
        });
        runUntil([&] { return clock.isValid() && window.pictureLoader().pendingCount() == 0; });
        times.push_back(clock.nsecsElapsed() / 1e6);
        stalls.push_back(monitor.stop());
        runUntil([&] { return jobs.writingCount() == 0; });
        withCopies.push_back(clock.nsecsElapsed() / 1e6);
        if (width->text() != "1920" || height->text() != "500" || window.form().图片框1->picture().isNull() ||
            window.form().图片框_缩略图[0]->picture().isNull()) {
            std::fprintf(stderr, "the change did not complete\n");
            return 1;
        }
    }
    std::printf("first image change, 1920 x 500 PNG on loopback: median %.1f ms, min %.1f ms, max %.1f ms (bound 200 ms, goal under 60 ms)\n",
                median(times), *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("  until the worker has also written the JPEG and GIF copies: median %.1f ms\n", median(withCopies));
    std::printf("longest stall of the user-interface thread during a change: median %.1f ms, worst %.1f ms (bound 16 ms)\n",
                median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    std::printf("where the time goes, each step alone, median of %zu:\n", times.size());
    const std::vector<Step> steps = timeSteps(server.url("/poster.png"), cache.path(), static_cast<int>(times.size()));
    if (steps.empty()) {
        std::fprintf(stderr, "a step did not complete\n");
        return 1;
    }
    for (const Step& step : steps)
        std::printf("  %-64s %6.1f ms\n", step.name, median(step.times));
    return 0;
}
