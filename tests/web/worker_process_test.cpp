/*
 * Tests runWorker and the download worker it starts, one encoded request per run: the answer
 * decodes to Done with the body for any HTTP status, or to Failed with a reason and no body, and a
 * request the worker cannot read ends it with status 2 and no output. WorkerRun carries the
 * output, runWorker's own failure text and how the process exited; runWorker kills the worker with
 * SIGKILL past the time limit or the byte cap.
 */
#include "web/worker_process.h"

#include "tests/support/loopback_server.h"
#include "web/worker_protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The download worker run to its end on one request.
WorkerRun runDownload(const DownloadRequest& request, std::chrono::milliseconds timeLimit = 10s)
{
    // The output cap comes from the request itself through maxAnswerBytes, so each test's cap
    // follows its request.
    return runWorker(PELMORA_WORKER_PATH, encode(request), maxAnswerBytes(request), timeLimit);
}

std::optional<DownloadAnswer> answerOf(const WorkerRun& run)
{
    // Besides decoding, every answer read this way also checks that runWorker itself reported no
    // failure.
    EXPECT_EQ(run.failure, "");
    return run.output ? decodeDownloadAnswer(*run.output) : std::nullopt;
}

TEST(DownloadWorker, AnswersWithTheBodyWhateverTheStatus)
{
    LoopbackServer server;
    const std::string picture("GIF89a\0\x01\x02 bytes", 15);
    server.serve("/picture.gif", LoopbackServer::okAnswer(picture, "image/gif"));
    server.serve("/missing", LoopbackServer::statusAnswer("404 Not Found", "no such page"));
    server.serve("/empty", LoopbackServer::statusAnswer("204 No Content", ""));

    const struct {
        const char* path;
        std::string body;
    } cases[] = {{"/picture.gif", picture}, {"/missing", "no such page"}, {"/empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const WorkerRun run = runDownload({server.url(c.path)});
        EXPECT_EQ(answerOf(run), (DownloadAnswer{JobOutcome::Done, "", c.body}));
        // A 404 or 204 still ends the worker normally with status 0; the HTTP status leaves no
        // mark on the answer.
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 0);
    }
}

TEST(DownloadWorker, AFailedDownloadIsAFailedAnswer)
{
    LoopbackServer server;
    server.serve("/large", LoopbackServer::streamedAnswer(1000));
    // The 999-byte cap in the third request lies below the 1000 given to streamedAnswer, so that
    // download must fail.
    const DownloadRequest requests[] = {
        {server.refusedUrl()},
        {"file:///etc/hostname"},
        {server.url("/large"), 999}, // past the cap the request gives
    };
    for (const DownloadRequest& request : requests) {
        SCOPED_TRACE(request.address);
        const std::optional<DownloadAnswer> answer = answerOf(runDownload(request));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, JobOutcome::Failed);
        EXPECT_NE(answer->failure, "");
        EXPECT_EQ(answer->body, "");
    }
}

TEST(DownloadWorker, LargeBodiesArriveWhole)
{
    LoopbackServer server;
    std::string body(5 * 1024 * 1024, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 31 % 251);
    server.serve("/large", LoopbackServer::okAnswer(body, "application/octet-stream"));
    const std::optional<DownloadAnswer> answer = answerOf(runDownload({server.url("/large")}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, JobOutcome::Done);
    EXPECT_TRUE(answer->body == body);
}

// A request that is no DownloadRequest, or longer than a worker reads, ends the worker with
// status 2 and no answer.
TEST(DownloadWorker, AnUnreadableRequestEndsItWithStatusTwo)
{
    // Each entry is unreadable in its own way: empty, plain text, a message of the wrong type, a
    // valid request with one trailing byte, and one whose address carries 2 << 20 = 2,097,152
    // extra characters.
    const std::string requests[] = {
        "",
        "download http://127.0.0.1/",
        encode(DownloadAnswer{}), // a message of another type
        encode(DownloadRequest{"http://127.0.0.1/"}) + "x",
        encode(DownloadRequest{"http://127.0.0.1/" + std::string(2 << 20, 'a')}),
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request.substr(0, 40));
        // The 1 << 20 output cap and the 10 s limit are not what ends these runs, so status 2
        // comes from the worker itself.
        const WorkerRun run = runWorker(PELMORA_WORKER_PATH, request, 1 << 20, 10s);
        EXPECT_EQ(run.output, std::nullopt);
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 2);
    }
}

TEST(RunWorker, AWorkerPastTheTimeLimitIsKilled)
{
    LoopbackServer server;
    server.neverAnswer("/silent");
    const auto start = Clock::now();
    const WorkerRun run = runDownload({server.url("/silent")}, 400ms);
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker ran past its time limit");
    EXPECT_EQ(run.exit.signal, SIGKILL);
}

// The worker blocks on its full output pipe; the reader stops one byte past the limit and
// kills it.
TEST(RunWorker, AnAnswerPastTheLimitIsRefused)
{
    LoopbackServer server;
    server.serve("/large", LoopbackServer::streamedAnswer(1 << 20));
    const DownloadRequest request{server.url("/large")};
    // Here the cap comes from the call, 1000 bytes, against an answer built from a 1 << 20 stream,
    // not from maxAnswerBytes.
    const WorkerRun run = runWorker(PELMORA_WORKER_PATH, encode(request), 1000, 10s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker's answer was too long");
    EXPECT_EQ(run.exit.signal, SIGKILL);
}

TEST(RunWorker, AMissingProgramGivesNothing)
{
    // Only a non-empty failure text is required; how the process ended is left unchecked.
    const WorkerRun run = runWorker("/nonexistent/pelmora-worker", encode(DownloadRequest{"http://127.0.0.1:9/"}), 1000, 1s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_NE(run.failure, "");
}

} // namespace
