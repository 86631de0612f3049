// Times one change of the first image field with a 1920 x 500 photo-like PNG served on
// loopback, through the real picture worker: from the write until the size fields and both
// previews show the new picture. Also the longest stall of the user-interface thread during the
// change, which must stay under one frame (16 ms).
#include "bench/window_bench.h"
#include "bench/stall_monitor.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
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
    std::vector<double> stalls;
    StallMonitor monitor;
    for (int run = 0; run < 21; ++run) {
        // In between, another picture, so that every run changes the size fields.
        image->write(addresses[1]);
        runUntil([&] { return window.pictureLoader().pendingCount() == 0; });

        QElapsedTimer clock;
        monitor.start();
        QTimer::singleShot(0, [&] {
            clock.start();
            image->write(addresses[0]);
        });
        runUntil([&] { return clock.isValid() && window.pictureLoader().pendingCount() == 0; });
        times.push_back(clock.nsecsElapsed() / 1e6);
        stalls.push_back(monitor.stop());
        if (width->text() != "1920" || height->text() != "500" || window.form().图片框1->picture().isNull() ||
            window.form().图片框_缩略图[0]->picture().isNull()) {
            std::fprintf(stderr, "the change did not complete\n");
            return 1;
        }
    }
    std::printf("first image change, 1920 x 500 PNG on loopback: median %.1f ms, min %.1f ms, max %.1f ms (bound 200 ms)\n",
                median(times), *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("longest stall of the user-interface thread during a change: median %.1f ms, worst %.1f ms (bound 16 ms)\n",
                median(stalls), *std::max_element(stalls.begin(), stalls.end()));
    return 0;
}
