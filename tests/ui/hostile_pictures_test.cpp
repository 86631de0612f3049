// Hostile answers and pictures pasted as the first image: they end in the picture worker, at
// its size cap or its pixel and scan bounds, while the window goes on handling its events and
// its own process stays small.
#include "tests/support/loopback_server.h"
#include "tests/support/peak_memory.h"
#include "tests/support/test_pictures.h"
#include "tests/support/under_wine.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct Case {
    const char* name;
    LoopbackServer::Answer answer;
};

// The hostile answer is held back until a timer of the window has fired while its download was
// under way: a window that waited for the download would never get there. Once the answer
// comes, the worker alone pays for it, and the window's memory stays as it was (below).
TEST(HostilePictures, EndInTheWorkerWhileTheWindowGoesOn)
{
    const Case cases[] = {
        {"a 2 GB answer", LoopbackServer::streamedAnswer(2ull << 30, false)},
        {"an endless chunked answer", LoopbackServer::endlessChunkedAnswer()},
        {"a progressive JPEG with 20000 scans",
         {LoopbackServer::okAnswer(makeManyScanJpeg(4096, 4096, 20000), "image/jpeg")}},
        {"a 10000 x 10000 picture", {LoopbackServer::okAnswer(makeManyScanJpeg(10000, 10000, 1), "image/jpeg")}},
    };
    long peakBefore = 0; // once the first window is up, before any hostile answer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        const auto answer = std::make_shared<LoopbackServer::Gate>();
        server.serve("/hostile.jpg", LoopbackServer::heldAnswer(c.answer, answer));
        QTemporaryDir cache;
        RecordingDesktop desktop;
        WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
        MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
        window.show();

        // A timer of the window, counting its ticks while the picture is on its way: before the
        // answer is let go, and after. The longest gap between ticks is shown, not judged: a
        // busy machine stretches it.
        int ticksBefore = 0, ticksAfter = 0;
        QElapsedTimer clock;
        qint64 last = 0, longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
            if (window.pictureLoader().pendingCount() == 0 || server.requests().empty())
                return;
            if (answer->isOpen()) {
                ++ticksAfter;
            } else {
                ++ticksBefore;
                answer->open();
            }
        });
        clock.start();
        ticker.start(10);
        if (peakBefore == 0)
            peakBefore = peakResidentKiB();
        control<EditBox>(&window, "编辑框1_图片1")->write(QString::fromStdString(server.url("/hostile.jpg")));
        ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 60000));
        ticker.stop();
        std::printf("%s: %lld ms, %d ticks after the answer was let go, longest gap %lld ms\n", c.name, clock.elapsed(),
                    ticksAfter, longestGap);

        EXPECT_EQ(ticksBefore, 1) << "the window handled its events while the download was under way";
        EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "1920") << "the size is left as it was";
        EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "500");
        EXPECT_TRUE(control<PictureBox>(&window, "图片框1")->picture().isNull()) << "no picture is shown";
        EXPECT_FALSE(control<PictureBox>(&window, "图片框1")->isLoading());
    }
    std::printf("peak resident %ld KiB, %ld KiB before the hostile answers\n", peakResidentKiB(), peakBefore);
    // The window's process never held a hostile answer: it read no more than the pictures it
    // asked for. Under AddressSanitizer, which keeps freed memory aside and so grows with every
    // window made here, the figure says nothing about that.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakResidentKiB() - peakBefore, 20 * 1024);
    // Under Wine the working set also holds Wine's own libraries and fonts: a fresh test program
    // is past 130 MB before its first hostile answer, so only the growth above says anything.
    if (!underWine()) {
        EXPECT_LT(peakResidentKiB(), 100 * 1024);
    }
#endif
}

} // namespace
