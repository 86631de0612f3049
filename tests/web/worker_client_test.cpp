/*
 * Runs the download worker program through WorkerClient against a LoopbackServer: run gives the
 * body as text whatever the HTTP status, an empty text when the transfer fails, and nothing for an
 * unknown job, a worker past its time limit or a program that cannot start.
 */
#include "tests/support/loopback_server.h"
#include "web/worker_client.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(WorkerClient, DownloadsThroughTheWorker)
{
    LoopbackServer server;
    // The length 15 keeps the bytes after the embedded NUL, which a plain literal would cut off.
    std::string picture("GIF89a\0\x01\x02 bytes", 15);
    server.serve("/picture.gif", LoopbackServer::okAnswer(picture, "image/gif"));
    server.serve("/missing", LoopbackServer::statusAnswer("404 Not Found", "no such page"));
    const WorkerClient worker(PELMORA_WORKER_PATH);

    EXPECT_EQ(worker.run({"download", server.url("/picture.gif")}), picture);
    EXPECT_EQ(worker.run({"download", server.url("/missing")}), "no such page");
    EXPECT_EQ(worker.run({"download", server.refusedUrl()}), "") << "a failed transfer gives no bytes";
    // A file address counts as a failed transfer, not as a missing answer.
    EXPECT_EQ(worker.run({"download", "file:///etc/hostname"}), "");
    EXPECT_EQ(worker.run({"no-such-job"}), std::nullopt);
}

TEST(WorkerClient, LargeAnswersArriveWhole)
{
    LoopbackServer server;
    std::string body(5 * 1024 * 1024, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 31 % 251);
    server.serve("/large", LoopbackServer::okAnswer(body, "application/octet-stream"));
    EXPECT_EQ(WorkerClient(PELMORA_WORKER_PATH).run({"download", server.url("/large")}), body);
}

TEST(WorkerClient, AWorkerPastTheLimitIsEnded)
{
    LoopbackServer server;
    server.neverAnswer("/silent");
    const WorkerClient worker(PELMORA_WORKER_PATH, 400ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(worker.run({"download", server.url("/silent")}), std::nullopt);
    // With a 400 ms limit, finishing in under 3 s shows the worker was ended rather than waited
    // for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(WorkerClient, AMissingWorkerGivesNothing)
{
    EXPECT_EQ(WorkerClient("/nonexistent/pelmora-worker").run({"download", "http://127.0.0.1:9/"}), std::nullopt);
}

} // namespace
