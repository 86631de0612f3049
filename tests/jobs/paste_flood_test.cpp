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

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Hands every job on, keeping when each picture job started and when its answer came.
class RecordingStarts final : public Jobs {
public:
    struct Start {
        std::string address;
        Clock::time_point at;
        std::shared_ptr<std::optional<Clock::time_point>> answeredAt;
    };

    explicit RecordingStarts(Jobs& jobs) : jobs_(jobs) {}

    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override
    {
        auto answeredAt = std::make_shared<std::optional<Clock::time_point>>();
        starts.push_back({request.address, Clock::now(), answeredAt});
        return jobs_.startPicture(request, [answeredAt, done = std::move(done)](const PictureAnswer& answer) {
            *answeredAt = Clock::now();
            done(answer);
        });
    }
    std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) override
    {
        return jobs_.startPage(request, std::move(done));
    }
    void whenWorkerCannotStart(WorkerCannotStart told) override { jobs_.whenWorkerCannotStart(std::move(told)); }
    void deleteCacheCopies(std::vector<std::string> paths) override { jobs_.deleteCacheCopies(std::move(paths)); }

    std::vector<Start> starts;

private:
    Jobs& jobs_;
};

// Sixty addresses, each another, pasted as a user pastes: a click that selects the field's
// address, then Ctrl+V. The first starts its job at once; the others replace one another until
// the field's next turn, a fixed time after the job under way started, when the newest starts.
// So a job starts a whole turn after the one before it, or once that one has answered, however
// fast or slow the pastes come, and the last paste starts the last job. The window ends as the
// last paste alone would leave it.
TEST(PasteFlood, TheLastPasteWinsAndJobsStartOnlyAtTheFieldsTurns)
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
    RecordingStarts jobs(workers);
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

    const std::vector<RecordingStarts::Start>& starts = jobs.starts;
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts.front().address, address("/poster.png", 1).toStdString()) << "the first paste starts at once";
    EXPECT_EQ(starts.back().address, address("/last.png", pastes).toStdString());
    // The turn's timer fires on the millisecond; nothing makes it early by more.
    const auto turn = PictureLoader::fieldTurn - std::chrono::milliseconds(1);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const RecordingStarts::Start& before = starts[i - 1];
        const bool answeredFirst = before.answeredAt->has_value() && **before.answeredAt <= starts[i].at;
        EXPECT_TRUE(answeredFirst || starts[i].at - before.at >= turn)
            << "job " << i << " started " << std::chrono::duration_cast<std::chrono::milliseconds>(starts[i].at - before.at).count()
            << " ms after the one before, which had not answered";
    }
    std::printf("%d pastes started %zu jobs\n", pastes, starts.size());

    EXPECT_EQ(control<EditBox>(&window, "编辑框_海报宽度")->text(), "640");
    EXPECT_EQ(control<EditBox>(&window, "编辑框_高度")->text(), "200");
    for (const char* box : {"图片框1", "图片框_缩略图1"})
        EXPECT_TRUE(nearly(shownColour(control<PictureBox>(&window, box)), last)) << box;
    EXPECT_TRUE(desktop.messages.empty());
}

} // namespace
