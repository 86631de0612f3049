// Hostile answers and pictures pasted as the first image: they end in the picture worker, at
// its size cap, CPU limit or pixel bound, while the window goes on handling its events and its
// own process stays small.
#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// The peak resident memory of this process so far, from the kernel's own count.
long peakResidentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

struct Case {
    const char* name;
    LoopbackServer::Answer answer;
};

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
        server.serve("/hostile.jpg", c.answer);
        QTemporaryDir cache;
        RecordingDesktop desktop;
        WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
        MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
        window.show();

        // A timer that should tick every 10 ms tells how long the window went without events.
        QElapsedTimer clock;
        qint64 last = 0, longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticker.start(10);
        if (peakBefore == 0)
            peakBefore = peakResidentKiB();
        control<EditBox>(&window, "编辑框1_图片1")->write(QString::fromStdString(server.url("/hostile.jpg")));
        ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 60000));
        ticker.stop();
        std::printf("%s: %lld ms, longest gap %lld ms\n", c.name, clock.elapsed(), longestGap);

        EXPECT_LT(longestGap, 250) << "the window kept handling its events";
        EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "0");
        EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "0");
        EXPECT_TRUE(control<PictureBox>(&window, "图片框1")->picture().isNull()) << "no picture is shown";
        EXPECT_FALSE(control<PictureBox>(&window, "图片框1")->isLoading());
    }
    std::printf("peak resident %ld KiB, %ld KiB before the hostile answers\n", peakResidentKiB(), peakBefore);
    // The window's process never held a hostile answer: it read no more than the pictures it
    // asked for. Under AddressSanitizer, which keeps freed memory aside and so grows with every
    // window made here, the figure says nothing about that.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakResidentKiB() - peakBefore, 20 * 1024);
    EXPECT_LT(peakResidentKiB(), 100 * 1024);
#endif
}

} // namespace
