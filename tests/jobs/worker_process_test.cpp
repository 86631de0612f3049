#include "jobs/worker_process.h"

#include "tests/jobs/worker_test_platform.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "jobs/worker_protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The page worker run to its end on one request.
WorkerRun runPage(const PageRequest& request, std::chrono::milliseconds timeLimit = 10s)
{
    return runWorker(PELMORA_WORKER_PATH, encode(request), maxAnswerBytes(request), timeLimit);
}

std::optional<PageAnswer> answerOf(const WorkerRun& run)
{
    EXPECT_EQ(run.failure, "");
    return run.output ? decodePageAnswer(*run.output) : std::nullopt;
}

TEST(PageWorker, AnswersWithThePageTextWhateverTheStatus)
{
    LoopbackServer server;
    server.serve("/page", LoopbackServer::okAnswer("\xE4\xB8\xAD\xE6\x96\x87", "text/html; charset=utf-8"));
    server.serve("/gbk", LoopbackServer::okAnswer("\xD6\xD0\xCE\xC4"));
    server.serve("/missing", LoopbackServer::statusAnswer("404 Not Found", "no such page"));
    server.serve("/empty", LoopbackServer::statusAnswer("204 No Content", ""));

    const struct {
        const char* path;
        PageMethod method;
        const char* methodName;
        std::string text;
    } cases[] = {
        {"/page", PageMethod::Get, "GET", "\xD6\xD0\xCE\xC4"},
        {"/page", PageMethod::Post, "POST", "\xD6\xD0\xCE\xC4"},
        {"/gbk", PageMethod::Get, "GET", "\xD6\xD0\xCE\xC4"},
        {"/missing", PageMethod::Post, "POST", "no such page"},
        {"/empty", PageMethod::Get, "GET", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " "s + c.methodName);
        const WorkerRun run = runPage({server.url(c.path), c.method});
        EXPECT_EQ(answerOf(run), (PageAnswer{JobOutcome::Done, "", c.text}));
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 0);
        EXPECT_EQ(server.requests().back().method, c.methodName);
    }
}

TEST(PageWorker, NoPageIsAFailedAnswer)
{
    LoopbackServer server;
    server.serve("/large", LoopbackServer::streamedAnswer(maxPageBytes + 1));
    server.neverAnswer("/silent");
    const PageRequest requests[] = {
        {server.refusedUrl()},
        {server.url("/x\r\nX-Injected: 1")},
        {server.url("/large")},
        // The request's time-outs are the fetch's: the worker gives up by itself and answers,
        // rather than running into its time limit (answerOf asserts that no limit ended it).
        {server.url("/silent"), PageMethod::Get, 300, 300},
    };
    for (const PageRequest& request : requests) {
        SCOPED_TRACE(request.url);
        const std::optional<PageAnswer> answer = answerOf(runPage(request));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, JobOutcome::Failed);
        EXPECT_NE(answer->failure, "");
        EXPECT_EQ(answer->text, "");
    }
}

// The longest text a page can become, a whole body of bytes that are no UTF-8 declared as
// UTF-8, fits into the answer the window reads.
TEST(PageWorker, TheLongestPageTextFitsTheAnswer)
{
    LoopbackServer server;
    server.serve("/broken", LoopbackServer::okAnswer(std::string(maxPageBytes, '\xFF'), "text/html; charset=utf-8"));
    const std::optional<PageAnswer> answer = answerOf(runPage({server.url("/broken")}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, JobOutcome::Done);
    EXPECT_EQ(answer->text.size(), 3 * std::size_t{maxPageBytes});
    EXPECT_EQ(answer->text.substr(0, 6), "%FF%FF");
}

// A request that is no PageRequest, or longer than a worker reads, ends the worker with
// status 2 and no answer.
TEST(PageWorker, AnUnreadableRequestEndsItWithStatusTwo)
{
    const std::string requests[] = {
        "",
        "page http://127.0.0.1/",
        encode(PageAnswer{}), // a message of another type
        encode(PageRequest{"http://127.0.0.1/"}) + "x",
        encode(PageRequest{"http://127.0.0.1/", PageMethod::Get, 0, 20000}),
        encode(PageRequest{"http://127.0.0.1/" + std::string(2 << 20, 'a')}),
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request.substr(0, 40));
        const WorkerRun run = runWorker(PELMORA_WORKER_PATH, request, 1 << 20, 10s);
        EXPECT_EQ(run.output, std::nullopt);
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 2);
    }
}

// Killed by the run, not ended by itself: left alone, the worker would answer once its fetch
// gave up on the silent host.
TEST(RunWorker, AWorkerPastTheTimeLimitIsKilled)
{
    LoopbackServer server;
    server.neverAnswer("/silent");
    const WorkerRun run = runPage({server.url("/silent")}, 400ms);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker ran past its time limit");
    EXPECT_TRUE(endedByKill(run.exit));
}

// The worker blocks on its full output pipe; the reader stops one byte past the limit and
// kills it.
TEST(RunWorker, AnAnswerPastTheLimitIsRefused)
{
    LoopbackServer server;
    server.serve("/large", LoopbackServer::okAnswer(std::string(maxPageBytes, 'a')));
    const PageRequest request{server.url("/large")};
    const WorkerRun run = runWorker(PELMORA_WORKER_PATH, encode(request), 1000, 10s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker's answer was too long");
    EXPECT_TRUE(endedByKill(run.exit));
}

TEST(RunWorker, AMissingProgramGivesNothing)
{
    const WorkerRun run = runWorker("/nonexistent/pelmora-worker", encode(PageRequest{"http://127.0.0.1:9/"}), 1000, 1s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_NE(run.failure, "");
}

#ifndef _WIN32
// The program here is a shell script; on Windows worker_run_tests checks the same with its test
// worker program.
// Only an absolute path is started: a bare or relative name would run whatever the current
// folder holds by that name. A program that is not there is the file's fault.
TEST(WorkerProcessStart, OnlyAnAbsolutePathIsStarted)
{
    namespace fs = std::filesystem;
    const TemporaryFolder folder("pelmora-current");
    const fs::path program = folder.path() / "pelmora-worker";
    std::ofstream(program) << "#!/bin/sh\necho ran >> '" << (folder.path() / "runs").string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    for (const std::string name : {"pelmora-worker", "./pelmora-worker", ""}) {
        SCOPED_TRACE(name);
        WorkerStartFailure failure;
        EXPECT_EQ(WorkerProcess::start(name, "", &failure), nullptr);
        EXPECT_EQ(failure.program, name);
        EXPECT_TRUE(failure.programUnusable);
    }
    fs::current_path(before);

    const auto started = WorkerProcess::start(program.string(), "");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->reap(true)->status, 0);
    std::ifstream runs(folder.path() / "runs");
    const std::string ran((std::istreambuf_iterator<char>(runs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ran, "ran\n") << "only the absolute path ran the program";

    WorkerStartFailure missing;
    EXPECT_EQ(WorkerProcess::start("/nonexistent/pelmora-worker", "", &missing), nullptr);
    EXPECT_TRUE(missing.programUnusable);
    EXPECT_EQ(missing.program, "/nonexistent/pelmora-worker");
}
#endif

} // namespace
