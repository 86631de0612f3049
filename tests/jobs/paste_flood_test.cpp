// Pastes into the first image field faster than any picture can arrive, through the real
// picture worker.
#include "tests/support/loopback_server.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Hands every job on, counting the picture jobs.
class CountingJobs final : public Jobs {
public:
    explicit CountingJobs(Jobs& jobs) : jobs_(jobs) {}

    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override
    {
        ++pictureJobs;
        return jobs_.startPicture(request, std::move(done));
    }
    std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) override
    {
        return jobs_.startPage(request, std::move(done));
    }
    void whenWorkerCannotStart(WorkerCannotStart told) override { jobs_.whenWorkerCannotStart(std::move(told)); }

    int pictureJobs = 0;

private:
    Jobs& jobs_;
};

// Sixty addresses, each another, pasted as a user pastes: a click that selects the field's
// address, then Ctrl+V. The first starts its job at once; the others replace one another until
// the field's next turn, when the last starts: two jobs in all, and the window ends as the last
// paste alone would leave it.
TEST(PasteFlood, TheLastPasteWinsAndStartsTheOnlyOtherJob)
{
    const QColor earlier(40, 90, 200), last(230, 120, 20);
    LoopbackServer server;
    server.serve("/poster.png", LoopbackServer::okAnswer(solidPicture(earlier, {800, 300}).toStdString(), "image/png"));
    server.serve("/last.png", LoopbackServer::okAnswer(solidPicture(last, {640, 200}).toStdString(), "image/png"));
    const auto address = [&](const char* path, int n) {
        return QString::fromStdString(server.url(path)) + QStringLiteral("?n=%1.png").arg(n);
    };

    QTemporaryDir cache;
    RecordingDesktop desktop;
    WorkerJobs workers(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    CountingJobs jobs(workers);
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), {}});
    window.show();
    auto* field = control<EditBox>(&window, "编辑框1_图片1");

    const int pastes = 60;
    for (int n = 1; n <= pastes; ++n) {
        QGuiApplication::clipboard()->setText(n < pastes ? address("/poster.png", n) : address("/last.png", n));
        click(field);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_EQ(field->text(), address("/last.png", pastes));
    ASSERT_TRUE(waitUntil([&] { return window.pictureLoader().pendingCount() == 0; }, 30000));

    EXPECT_EQ(jobs.pictureJobs, 2);
    EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "640");
    EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "200");
    for (const char* box : {"图片框1", "图片框_缩略图1"})
        EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&window, box)), last)) << box;
    EXPECT_TRUE(desktop.messages.empty());
}

} // namespace
