// The window never waits for the network: with hosts that accept and never answer, every
// command returns at once and the window goes on handling input; answers that arrive late or
// out of order never put back an older picture.
#include "tests/support/before_the_time_out.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// How long an action takes.
std::chrono::milliseconds timed(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    // Whole milliseconds, which the tests compare with beforeTheTimeOut; an action that blocked on
    // a silent host would run past it.
    return std::chrono::milliseconds(clock.elapsed());
}

WindowAddresses addressesOn(const LoopbackServer& server)
{
    const auto at = [&](const char* path) { return QString::fromStdString(server.url(path)); };
    // The braced list fills WindowAddresses in its member order, with the three samples as one
    // inner list, and every address is on the loopback server so no test reaches a real host.
    return {at("/banner.gif"), at("/shop/"), {at("/sample-1.jpg"), at("/sample-2.jpg"), at("/sample-3.jpg")},
            at("/left.png"), at("/right.png"), at("/announcement.html")};
}

TEST(Responsiveness, MakerHostsThatNeverAnswerHoldNothingUp)
{
    LoopbackServer server;
    // Every start-up address accepts a connection and never replies, so code that waited for a
    // reply would block until the download gave up.
    for (const char* path :
         {"/banner.gif", "/sample-1.jpg", "/sample-2.jpg", "/sample-3.jpg", "/left.png", "/right.png", "/announcement.html"})
        server.neverAnswer(path);
    QTemporaryDir cache;
    RecordingDesktop desktop;
    // Real worker processes rather than RecordingJobs, so the downloads really go to the silent
    // server.
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    MainWindow window({desktop, jobs, [] { return 1u; }, addressesOn(server), cache.path()});

    // Each returns long before a download from the silent hosts could give up; one that waited
    // for a host would take as long as the download's time-out.
    EXPECT_LT(timed([&] {
                  window.runStartUp();
                  window.show();
              }),
              beforeTheTimeOut);
    EXPECT_TRUE(control<PictureBox>(&window, "图片框1")->isLoading()) << "the banner shows it is on its way";
    EXPECT_LT(timed([&] { click(control(&window, "按钮_恢复默认")); }), beforeTheTimeOut);
    EXPECT_LT(timed([&] { click(control(&window, "按钮_左右箭头样式")); }), beforeTheTimeOut);
    EXPECT_LT(timed([&] { click(control(&window, "按钮_缩略图样式")); }), beforeTheTimeOut);
    EXPECT_TRUE(control<PictureBox>(&window, "图片框_缩略图1")->isLoading());
    // Shows that the hosts were reached and are still silent, so the quick returns above did not
    // come from downloads failing fast.
    EXPECT_GT(window.pictureLoader().pendingCount(), 0) << "the downloads are still waiting for the hosts";
}

TEST(Responsiveness, AfterAPasteTheWindowHandlesClicksAndKeys)
{
    LoopbackServer server;
    server.neverAnswer("/silent.jpg");
    QTemporaryDir cache;
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    MainWindow window({desktop, jobs, [] { return 1u; }, addressesOn(server), cache.path()});
    window.show();

    const auto handled = timed([&] {
        control<EditBox>(&window, "编辑框1_图片1")->write(QString::fromStdString(server.url("/silent.jpg")));
        click(control(&window, "按钮_缩略图样式"));
    });
    EXPECT_FALSE(control(&window, "标签_缩略图样式")->isHidden()) << "the style button was handled";
    auto* link = control<EditBox>(&window, "编辑框1_链接4");
    // The typed character only lands if the event loop is free while the download hangs.
    typeInto(link, "#");
    EXPECT_EQ(link->text(), "#");
    EXPECT_LT(handled, beforeTheTimeOut) << "the paste and the click did not wait for the download";
    // Either box may show the download in progress; the test only needs one of them still waiting.
    EXPECT_TRUE(control<PictureBox>(&window, "图片框_缩略图1")->isLoading() ||
                control<PictureBox>(&window, "图片框1")->isLoading());
}

TEST(Responsiveness, TheLastPasteWinsWhateverOrderTheAnswersArriveIn)
{
    LoopbackServer server;
    // The first answer is held back 1500 ms, so the second paste's answer arrives first and the
    // late first answer must not replace it.
    server.serve("/first.png", LoopbackServer::okAnswer(solidPicture(QColor(220, 30, 30), {640, 200}).toStdString(), "image/png"),
                 1500ms);
    server.serve("/second.png", LoopbackServer::okAnswer(solidPicture(QColor(30, 30, 220), {900, 300}).toStdString(), "image/png"));
    QTemporaryDir cache;
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    MainWindow window({desktop, jobs, [] { return 1u; }, addressesOn(server), cache.path()});
    auto* image = control<EditBox>(&window, "编辑框1_图片1");
    image->write(QString::fromStdString(server.url("/first.png")));
    image->write(QString::fromStdString(server.url("/second.png")));
    ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 20000));
    // pendingCount can reach zero before the delayed first answer arrives, so the wait goes on
    // past its 1500 ms.
    QTest::qWait(1700); // past the slow first answer
    // 900 by 300 is the second picture; 640 by 200 would mean the first one won.
    EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "900");
    EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "300");
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&window, "图片框1")), QColor(30, 30, 220)));

    // The same with answers handed over in reverse order.
    RecordingJobs held;
    // Held answers let the test fix the order of delivery instead of relying on timing.
    held.holdAnswers = true;
    held.served.insert("http://img.test/first.png", solidPicture(QColor(220, 30, 30), {640, 200}));
    held.served.insert("http://img.test/second.png", solidPicture(QColor(30, 30, 220), {900, 300}));
    MainWindow other({desktop, held, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    auto* otherImage = control<EditBox>(&other, "编辑框1_图片1");
    otherImage->write("http://img.test/first.png");
    otherImage->write("http://img.test/second.png");
    // The second replaces the first, still under way, at the field's next turn.
    ASSERT_TRUE(waitUntil([&] { return held.requests.size() == 2u; }, 5000));
    held.deliver(1);
    // The older answer comes last; deliver returns early if the window has already dropped that
    // job, and either way red must not appear.
    held.deliver(0);
    // Runs the events the answers posted before the fields are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(control<EditBox>(&other, "编辑框_海报宽度")->text(), "900");
    EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&other, "图片框_缩略图1")), QColor(30, 30, 220)));
}

TEST(Responsiveness, OneDownloadPerChangeOfTheFirstImage)
{
    LoopbackServer server;
    server.serve("/one.png", LoopbackServer::okAnswer(makePng(300, 100), "image/png"));
    server.serve("/one.jpg", LoopbackServer::okAnswer(makeJpeg(300, 100), "image/jpeg"));
    QTemporaryDir cache;
    RecordingDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    MainWindow window({desktop, jobs, [] { return 1u; }, addressesOn(server), cache.path()});
    auto* image = control<EditBox>(&window, "编辑框1_图片1");
    for (const char* path : {"/one.png", "/one.jpg"}) {
        // Counts only requests made after this paste, so the .png's request is not counted again
        // for the .jpg.
        const auto before = server.requests().size();
        image->write(QString::fromStdString(server.url(path)));
        ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 20000));
        std::size_t count = 0;
        const auto requests = server.requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            count += requests[i].path() == path;
        EXPECT_EQ(count, 1u) << path;
        // Both served pictures are 300 by 100, so the width reads 300 after each.
        EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "300") << path;
        EXPECT_FALSE(control<PictureBox>(&window, "图片框_缩略图1")->picture().isNull()) << path;
    }
}

} // namespace
