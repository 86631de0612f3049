#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "tests/ui/window_test_support.h"
#include "jobs/worker_jobs.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

PictureRequest pictureAt(const std::string& address)
{
    PictureRequest request;
    request.address = address;
    request.renders = {{70, 18}};
    return request;
}

TEST(WorkerJobs, AnswersLaterOnTheUserInterfaceThread)
{
    LoopbackServer server;
    server.serve("/a.png", LoopbackServer::okAnswer(makePng(140, 36), "image/png"));
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    std::optional<PictureAnswer> answer;
    const auto job = jobs.startPicture(pictureAt(server.url("/a.png")), [&](const PictureAnswer& a) { answer = a; });
    EXPECT_FALSE(answer) << "never from inside the start";
    EXPECT_EQ(jobs.runningCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer->outcome, JobOutcome::Done);
    ASSERT_EQ(answer->renders.size(), 1u);
    ASSERT_TRUE(answer->renders[0]);
    EXPECT_EQ(answer->renders[0]->size, (PictureSize{70, 18}));
    EXPECT_EQ(jobs.runningCount(), 0);
}

TEST(WorkerJobs, FailuresAreAnswersOfTheirOwn)
{
    LoopbackServer server;
    server.neverAnswer("/silent.png");
    struct Case {
        const char* name;
        QString worker;
        std::string address;
        std::chrono::milliseconds limit;
    } cases[] = {
        {"past the time limit", PELMORA_PICTURE_WORKER_PATH, server.url("/silent.png"), 400ms},
        {"no worker program", "/nonexistent/pelmora-picture-worker", server.url("/silent.png"), 30s},
        {"a failed download", PELMORA_PICTURE_WORKER_PATH, server.refusedUrl("/x.png"), 30s},
    };
    for (const Case& c : cases) {
        WorkerJobs jobs(c.worker, PELMORA_WORKER_PATH, c.limit);
        std::optional<PictureAnswer> answer;
        QElapsedTimer clock;
        clock.start();
        const auto job = jobs.startPicture(pictureAt(c.address), [&](const PictureAnswer& a) { answer = a; });
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 20000)) << c.name;
        EXPECT_EQ(answer->outcome, JobOutcome::Failed) << c.name;
        EXPECT_FALSE(answer->failure.empty()) << c.name;
        EXPECT_LT(clock.elapsed(), 5000) << c.name;
    }
}

TEST(WorkerJobs, ADroppedJobEndsItsWorkerAndNeverAnswers)
{
    LoopbackServer server;
    server.neverAnswer("/silent.png");
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH, 1s);
    bool answered = false;
    auto job = jobs.startPicture(pictureAt(server.url("/silent.png")), [&](const PictureAnswer&) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return server.connectionCount() == 1; }, 10000)) << "the worker is under way";
    job.reset();
    EXPECT_EQ(jobs.runningCount(), 0);
    QTest::qWait(1500); // past the time limit the job would have had
    EXPECT_FALSE(answered);
}

} // namespace
