#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "tests/ui/window_test_support.h"
#include "jobs/worker_jobs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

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

// Each failure is answered for its own cause, which the answer names: only the first case
// could end at its time limit.
TEST(WorkerJobs, FailuresAreAnswersOfTheirOwn)
{
    LoopbackServer server;
    server.neverAnswer("/silent.png");
    struct Case {
        const char* name;
        QString worker;
        std::string address;
        std::chrono::milliseconds limit;
        const char* failure;
    } cases[] = {
        {"past the time limit", PELMORA_PICTURE_WORKER_PATH, server.url("/silent.png"), 400ms,
         "the worker ran past its time limit"},
        {"no worker program", "/nonexistent/pelmora-picture-worker", server.url("/silent.png"), 30s,
         "the worker could not be started: /nonexistent/pelmora-picture-worker"},
        {"a failed download", PELMORA_PICTURE_WORKER_PATH, server.refusedUrl("/x.png"), 30s,
         "the picture could not be downloaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerJobs jobs(c.worker, PELMORA_WORKER_PATH, c.limit);
        std::optional<PictureAnswer> answer;
        const auto job = jobs.startPicture(pictureAt(c.address), [&](const PictureAnswer& a) { answer = a; });
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 20000));
        EXPECT_EQ(answer->outcome, JobOutcome::Failed);
        EXPECT_THAT(answer->failure, testing::StartsWith(c.failure));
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

// Jobs of a picture worker that answers at once and writes its address into the cache copy
// the number of milliseconds its address ends in later (tests/jobs/copying_worker.cpp).
class CopiesAfterTheAnswer : public testing::Test {
protected:
    PictureRequest copying(const std::string& address, const std::string& copyName = ".tu1.gif") const
    {
        PictureRequest request = pictureAt(address);
        request.cacheCopies = {{PictureFormat::Gif, (folder.path() / copyName).string()}};
        return request;
    }

    // What the copy holds; nothing while there is none.
    std::optional<std::string> copy(const std::string& copyName = ".tu1.gif") const
    {
        std::ifstream file(folder.path() / copyName, std::ios::binary);
        if (!file)
            return std::nullopt;
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<Job> answered(WorkerJobs& jobs, const std::string& address, const std::string& copyName = ".tu1.gif")
    {
        auto answer = std::make_shared<std::optional<PictureAnswer>>();
        auto job = jobs.startPicture(copying(address, copyName), [answer](const PictureAnswer& a) { *answer = a; });
        EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }, 20000)) << address;
        if (answer->has_value()) {
            EXPECT_EQ((*answer)->outcome, JobOutcome::Done) << address;
        }
        return job;
    }

    TemporaryFolder folder{"pelmora-copies"};
    WorkerJobs jobs{PELMORA_COPYING_WORKER_PATH, PELMORA_WORKER_PATH};
};

// The window has its answer while the worker still writes the copy, and a job dropped after
// its answer leaves its worker to finish the copy.
TEST_F(CopiesAfterTheAnswer, TheAnswerComesFirstAndADroppedJobStillGetsItsCopy)
{
    auto job = answered(jobs, "picture-a/2000");
    EXPECT_EQ(jobs.runningCount(), 0);
    EXPECT_EQ(jobs.writingCount(), 1);
    EXPECT_EQ(copy(), std::nullopt) << "the answer did not wait for the copy";
    job.reset();
    ASSERT_TRUE(waitUntil([&] { return jobs.writingCount() == 0; }, 20000));
    EXPECT_EQ(copy(), "picture-a/2000");
}

// A later job for the same copy ends the earlier writer before its own worker starts: the
// earlier picture never lands on the copy after the later one.
TEST_F(CopiesAfterTheAnswer, ALaterJobForTheSameCopyEndsTheEarlierWriter)
{
    answered(jobs, "picture-a/1500").reset();
    answered(jobs, "picture-b/0").reset();
    ASSERT_TRUE(waitUntil([&] { return jobs.writingCount() == 0; }, 20000));
    EXPECT_EQ(copy(), "picture-b/0");
    QTest::qWait(2000); // past the moment the earlier worker would have written
    EXPECT_EQ(copy(), "picture-b/0");
}

// The window's own deletion of a copy (an emptied first image) waits for no worker and is not
// undone by one that was still writing it.
TEST_F(CopiesAfterTheAnswer, ADeletedCopyStaysDeleted)
{
    std::ofstream(folder.path() / ".tu1.gif") << "an earlier picture";
    const auto job = answered(jobs, "picture-a/1500");
    jobs.deleteCacheCopies({(folder.path() / ".tu1.gif").string()});
    ASSERT_TRUE(waitUntil([&] { return !copy(); }, 20000));
    EXPECT_EQ(jobs.writingCount(), 0);
    QTest::qWait(2000);
    EXPECT_EQ(copy(), std::nullopt);
}

// A writer keeps its place among the workers until it ends, and is ended at its time limit.
TEST_F(CopiesAfterTheAnswer, AWriterHoldsItsPlaceUntilItsTimeLimit)
{
    WorkerJobs oneAtATime(PELMORA_COPYING_WORKER_PATH, PELMORA_WORKER_PATH, 3s, 1);
    const auto start = std::chrono::steady_clock::now();
    answered(oneAtATime, "picture-a/60000").reset();
    EXPECT_EQ(oneAtATime.writingCount(), 1);
    const auto other = answered(oneAtATime, "picture-b/0", ".tu2.gif");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3s) << "the second waited for the writer's place";
    EXPECT_EQ(copy(".tu1.gif"), std::nullopt) << "the writer was ended at its time limit";
    ASSERT_TRUE(waitUntil([&] { return oneAtATime.writingCount() == 0; }, 20000));
    EXPECT_EQ(copy(".tu2.gif"), "picture-b/0");
}

// A job still waiting for a worker fails when a later job names its copy, and never starts.
TEST_F(CopiesAfterTheAnswer, AWaitingJobForTheSameCopyGivesWay)
{
    WorkerJobs oneAtATime(PELMORA_COPYING_WORKER_PATH, PELMORA_WORKER_PATH, 2s, 1);
    answered(oneAtATime, "picture-a/60000").reset();
    std::optional<PictureAnswer> waiting;
    const auto waitingJob =
        oneAtATime.startPicture(copying("picture-b/0", ".tu2.gif"), [&](const PictureAnswer& a) { waiting = a; });
    const auto later = answered(oneAtATime, "picture-c/0", ".tu2.gif");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->outcome, JobOutcome::Failed);
    EXPECT_EQ(waiting->failure, "a newer job took over its cache copies");
    ASSERT_TRUE(waitUntil([&] { return oneAtATime.writingCount() == 0; }, 20000));
    EXPECT_EQ(copy(".tu2.gif"), "picture-c/0");
    EXPECT_EQ(oneAtATime.runningCount(), 0);
}

// A stand-in for both worker programs that keeps the request it was started with in a file
// named by its process number, then waits for a minute without answering: a copy of
// tests/jobs/stand_in_worker.cpp's program in a folder of its own, where it leaves those files.
class StandInWorker {
public:
    StandInWorker()
    {
        const std::filesystem::path built(std::u8string(reinterpret_cast<const char8_t*>(PELMORA_STAND_IN_WORKER_PATH)));
        program_ = folder_.path() / built.filename();
        std::filesystem::copy_file(built, program_);
    }

    QString program() const { return QString::fromStdU16String(program_.u16string()); }

    // The addresses of the picture jobs and the pages whose workers started so far.
    std::multiset<std::string> started() const
    {
        std::multiset<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("started.", 0) != 0)
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string request((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (const auto picture = decodePictureRequest(request))
                found.insert(picture->address);
            else if (const auto page = decodePageRequest(request))
                found.insert(page->url);
        }
        return found;
    }

private:
    TemporaryFolder folder_{"pelmora-stand-in"};
    std::filesystem::path program_;
};

std::multiset<std::string> pictureNames(std::initializer_list<int> numbers)
{
    std::multiset<std::string> names;
    for (int n : numbers)
        names.insert("picture-" + std::to_string(n));
    return names;
}

// At most four picture workers at once; a job dropped while it waits never starts one, and a
// page job has its own workers.
TEST(WorkerJobs, FourPictureWorkersAtOnceAndDroppedWaitingJobsNeverStart)
{
    const StandInWorker standIn;
    WorkerJobs jobs(standIn.program(), standIn.program());
    std::vector<std::unique_ptr<Job>> pictures;
    for (int n = 0; n < 10; ++n)
        pictures.push_back(jobs.startPicture(pictureAt("picture-" + std::to_string(n)), [](const PictureAnswer&) {}));
    ASSERT_TRUE(waitUntil([&] { return standIn.started().size() == 4; }, 20000));
    QTest::qWait(300); // room for a fifth, were one let through
    EXPECT_EQ(standIn.started(), pictureNames({0, 1, 2, 3}));

    const auto page = jobs.startPage({"page"}, [](const PageAnswer&) {});
    ASSERT_TRUE(waitUntil([&] { return standIn.started().count("page") == 1; }, 20000)) << "pages do not wait for pictures";

    for (int n = 4; n <= 8; ++n)
        pictures[n].reset();
    pictures[0].reset(); // its place goes to the newest job still waiting
    ASSERT_TRUE(waitUntil([&] { return standIn.started().count("picture-9") == 1; }, 20000));
    QTest::qWait(300);
    std::multiset<std::string> expected = pictureNames({0, 1, 2, 3, 9});
    expected.insert("page");
    EXPECT_EQ(standIn.started(), expected);
    EXPECT_EQ(jobs.runningCount(), 5);
}

// A job that waited for a worker still gets its whole time once its worker starts.
TEST(WorkerJobs, TheTimeLimitCountsFromTheWorkersStart)
{
    const StandInWorker standIn;
    WorkerJobs jobs(standIn.program(), standIn.program(), 1s, 1);
    std::optional<PictureAnswer> first, second;
    const auto firstJob = jobs.startPicture(pictureAt("picture-1"), [&](const PictureAnswer& a) { first = a; });
    const auto secondJob = jobs.startPicture(pictureAt("picture-2"), [&](const PictureAnswer& a) { second = a; });
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }, 20000));
    EXPECT_EQ(first->failure, "the worker ran past its time limit");
    EXPECT_FALSE(second) << "the second job's time began with its worker";
    ASSERT_TRUE(waitUntil([&] { return second.has_value(); }, 20000));
    EXPECT_EQ(second->failure, "the worker ran past its time limit");
    EXPECT_EQ(standIn.started(), pictureNames({1, 2}));
}

} // namespace
