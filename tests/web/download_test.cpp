/*
 * Tests download() against a LoopbackServer on 127.0.0.1. Each test registers canned answers by
 * path, calls download with default or explicit DownloadBounds, then checks the optional body it
 * returned and the requests and connections the server recorded. The cases cover body framing,
 * binary content, the request sent, failures that give nullopt, refused schemes, redirect bounds,
 * time-outs, concurrent callers and the body-size cap with its memory use. The fixture gives each
 * test a fresh server, and destroying a server frees the clients it left hanging, as the last test
 * checks.
 */
#include "web/download.h"

#include "tests/support/before_the_time_out.h"
#include "tests/support/loopback_server.h"
#include "tests/support/peak_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using Clock = std::chrono::steady_clock;
using Body = std::optional<std::string>;

// Targets are kept in arrival order, so redirect tests can check the exact hops taken.
std::vector<std::string> targetsOf(const std::vector<LoopbackServer::Request>& requests)
{
    std::vector<std::string> targets;
    for (const auto& request : requests)
        targets.push_back(request.target);
    return targets;
}

// A file of known content that no download may read.
struct LocalFile {
    // The process id in the name keeps concurrent test processes from sharing the file. The file
    // exists for the object's lifetime.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelmora-download-test-" + std::to_string(getpid()));
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before any download runs.
    LocalFile() { std::ofstream(path) << "local secret"; }
    ~LocalFile() { std::filesystem::remove(path); }
};

class Download : public ::testing::Test {
protected:
    LoopbackServer server;
};

TEST_F(Download, ReturnsTheBodyWhateverTheStatus)
{
    const struct {
        const char* status;
        const char* body;
    } cases[] = {
        {"200 OK", "<html>shop</html>"},
        {"404 Not Found", "<html>no such page</html>"},
        {"500 Internal Server Error", "server trouble"},
        {"204 No Content", ""},
    };
    for (const auto& c : cases) {
        // Non-2xx statuses still return their body. The 204 case gives an empty string, not
        // nullopt, so an empty body is kept apart from failure.
        server.serve("/page", LoopbackServer::statusAnswer(c.status, c.body));
        EXPECT_EQ(download(server.url("/page")), Body(c.body)) << c.status;
    }
}

TEST_F(Download, ReadsEveryFormOfBody)
{
    const struct {
        const char* name;
        const char* answer;
        const char* body;
    } cases[] = {
        {"ended by close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end", "until the end"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n3\r\nefg\r\n0\r\n\r\n", "abcdefg"},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nold", "old"},
    };
    for (const auto& c : cases) {
        server.serve("/form", c.answer);
        EXPECT_EQ(download(server.url("/form")), Body(c.body)) << c.name;
    }
}

TEST_F(Download, KeepsBinaryBodiesByteForByte)
{
    std::string everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.push_back(static_cast<char>(value));
    // Large enough to arrive in many pieces, with NUL bytes all through it.
    std::string large;
    // This is 3 MiB (3 << 20 = 3,145,728 bytes). Each byte is (i·7919) >> 3 cut to a char: i = 0
    // gives 0, and i = 1 gives 989, stored as 221. So the pattern does not repeat every 256 bytes.
    for (std::size_t i = 0; i < (3u << 20); ++i)
        large.push_back(static_cast<char>((i * 7919u) >> 3));

    server.serve("/every", LoopbackServer::okAnswer(everyByte, "application/octet-stream"));
    server.serve("/large", LoopbackServer::okAnswer(large, "image/png"));
    EXPECT_EQ(download(server.url("/every")), everyByte);
    const Body got = download(server.url("/large"));
    ASSERT_TRUE(got);
    // Sizes are compared first so a mismatch reports lengths. The contents are compared inside
    // EXPECT_TRUE so 3 MiB is never printed.
    EXPECT_EQ(got->size(), large.size());
    EXPECT_TRUE(*got == large);
}

TEST_F(Download, SendsAPlainGetOfTheAddressedTarget)
{
    server.serve("/pictures/a.png", LoopbackServer::okAnswer("png"));
    // The query string must reach the server unchanged in the request target.
    ASSERT_EQ(download(server.url("/pictures/a.png?size=950&x=1")), "png");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].head, StartsWith("GET /pictures/a.png?size=950&x=1 HTTP/1.1\r\n"));
    // A plain GET carries Host with the port, no Content-Length and no body.
    EXPECT_EQ(requests[0].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(requests[0].header("Content-Length"), std::nullopt);
    EXPECT_THAT(requests[0].body, IsEmpty());
}

TEST_F(Download, FailedTransfersGiveNothing)
{
    // The four failures are a body shorter than its Content-Length, a chunk cut off, a status line
    // that is not HTTP, and a close with no answer. The request count shows that each one failed
    // after reaching the server.
    server.serve("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part");
    server.serve("/cut-chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n9\r\nabc");
    server.serve("/not-http", "this is no HTTP answer\r\n\r\nbody");
    server.closeWithoutAnswer("/silent-close");
    for (const char* path : {"/cut", "/cut-chunks", "/not-http", "/silent-close"})
        EXPECT_EQ(download(server.url(path)), std::nullopt) << path;
    EXPECT_EQ(server.requests().size(), 4u);
}

// Refused is the end of it: no trying again until the connection's time-out.
TEST_F(Download, RefusedConnectionGivesNothingAtOnce)
{
    // The call must return in under half the connect time-out, which rules out retrying until that
    // time-out.
    const auto start = Clock::now();
    EXPECT_EQ(download(server.refusedUrl("/a.png")), std::nullopt);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(requestConnectTimeoutMs / 2));
}

TEST_F(Download, OnlyWebAddressesAreFetched)
{
    const LocalFile file;
    server.serve("/x", LoopbackServer::okAnswer("reached"));
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());

    // Each address must be rejected before any connection, as the zero connection count shows. The
    // NUL case must fail as a whole rather than be cut to the valid address before it.
    const std::string addresses[] = {
        "",
        "file://" + file.path.string(),
        "ftp://" + hostAndPort + "/x",
        "dict://" + hostAndPort + "/x",
        hostAndPort + "/x", // no scheme: must not be taken for http
        "pelmora",
        server.url("/x") + std::string(1, '\0') + "tail",
    };
    for (const std::string& address : addresses)
        EXPECT_EQ(download(address, DownloadBounds{1000, 1000, 5}), std::nullopt) << address;
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST_F(Download, FollowsRedirectsToTheFinalBody)
{
    // Both an absolute and a relative Location are followed, and the query of the relative one
    // reaches the server.
    server.serve("/first", LoopbackServer::redirectAnswer(server.url("/second")));
    server.serve("/second", LoopbackServer::redirectAnswer("/final?from=second", "302 Found"));
    server.serve("/final", LoopbackServer::okAnswer("the picture"));

    EXPECT_EQ(download(server.url("/first")), "the picture");
    EXPECT_THAT(targetsOf(server.requests()), ElementsAre("/first", "/second", "/final?from=second"));
}

// A chain longer than the bound ends in failure: neither the last 30x body nor anything
// beyond the bound is fetched.
TEST_F(Download, RedirectChainLongerThanTheBoundGivesNothing)
{
    // Requests made equal min(hops, bound) + 1. With bound 2 and 3 hops, /hop0 to /hop2 are
    // fetched, the third redirect is refused and the result is nullopt. With bound 0 and no hops,
    // one request gives "end".
    const struct {
        long maxRedirects;
        int hops;
        Body expected;
    } cases[] = {
        {2, 2, "end"}, {2, 3, std::nullopt}, {0, 0, "end"}, {0, 1, std::nullopt}, {5, 5, "end"}, {5, 6, std::nullopt},
    };
    for (const auto& c : cases) {
        // A server per case keeps each case's request count separate.
        LoopbackServer chain;
        for (int hop = 0; hop < c.hops; ++hop)
            chain.serve("/hop" + std::to_string(hop),
                        "HTTP/1.1 301 Moved Permanently\r\nLocation: /hop" + std::to_string(hop + 1) +
                            "\r\nContent-Length: 5\r\n\r\nmoved");
        chain.serve("/hop" + std::to_string(c.hops), LoopbackServer::okAnswer("end"));

        EXPECT_EQ(download(chain.url("/hop0"), DownloadBounds{.maxRedirects = c.maxRedirects}), c.expected)
            << c.hops << " hops, bound " << c.maxRedirects;
        const auto fetched = static_cast<std::size_t>(std::min<long>(c.hops, c.maxRedirects) + 1);
        EXPECT_EQ(chain.requests().size(), fetched) << c.hops << " hops, bound " << c.maxRedirects;
    }
}

TEST_F(Download, RedirectLoopEndsAtTheBound)
{
    server.serve("/loop", LoopbackServer::redirectAnswer("/loop"));
    EXPECT_EQ(download(server.url("/loop")), std::nullopt);
    // By the rule above, six requests mean the default bound allows five redirects.
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(Download, RedirectToAnotherSchemeIsNotFollowed)
{
    const LocalFile file;
    server.serve("/to-file", LoopbackServer::redirectAnswer("file://" + file.path.string(), "302 Found"));
    server.serve("/to-ftp", LoopbackServer::redirectAnswer("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"));

    EXPECT_EQ(download(server.url("/to-file")), std::nullopt);
    EXPECT_EQ(download(server.url("/to-ftp"), DownloadBounds{1000, 1000, 5}), std::nullopt);
    EXPECT_THAT(targetsOf(server.requests()), ElementsAre("/to-file", "/to-ftp"));
    // Only the two first requests arrive, and two connections show that the ftp redirect, though
    // aimed at the same host and port, opened none.
    EXPECT_EQ(server.connectionCount(), 2u);
}

// The answer that comes after the total time-out is not waited for: had the download waited,
// it would have the body.
TEST_F(Download, SlowAnswerCountsAgainstTheTotalTimeOut)
{
    // With a 1000 ms total limit, a 100 ms delay arrives in time and a 5000 ms delay does not.
    server.serve("/slow", LoopbackServer::okAnswer("late"), 100ms);
    server.serve("/too-slow", LoopbackServer::okAnswer("too late"), 5000ms);
    // Room for a busy machine between the slow answer and the limit.
    const DownloadBounds quick{.connectTimeoutMs = 1000, .totalTimeoutMs = 1000};

    EXPECT_EQ(download(server.url("/slow"), quick), "late");
    EXPECT_EQ(download(server.url("/too-slow"), quick), std::nullopt);
}

TEST_F(Download, SilentServerIsGivenUpAfterTheTotalTimeOut)
{
    server.neverAnswer("/stuck");
    const auto start = Clock::now();
    // At least 150 ms shows the download did not give up at once. Staying under beforeTheTimeOut
    // shows the default limit was not the one used. The single request shows there was no retry.
    EXPECT_EQ(download(server.url("/stuck"), DownloadBounds{.connectTimeoutMs = 300, .totalTimeoutMs = 300}), std::nullopt);
    const auto elapsed = Clock::now() - start;
    // Its own time-out ended it: not the default one, and not a fraction of the time it was given.
    EXPECT_GE(elapsed, 150ms);
    EXPECT_LT(elapsed, beforeTheTimeOut);
    EXPECT_THAT(targetsOf(server.requests()), ElementsAre("/stuck"));
}

TEST_F(Download, ServesSeveralThreadsAtOnce)
{
    // Each thread writes only its own slot of got, and the 200 ms delay keeps all eight transfers
    // open at once.
    constexpr int threads = 8;
    std::vector<std::string> expected;
    for (int i = 0; i < threads; ++i) {
        expected.push_back("body of picture " + std::to_string(i));
        // The delay keeps all transfers in flight together.
        server.serve("/p" + std::to_string(i), LoopbackServer::okAnswer(expected.back()), 200ms);
    }
    std::vector<Body> got(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] { got[i] = download(server.url("/p" + std::to_string(i))); });
    for (auto& worker : workers)
        worker.join();
    EXPECT_THAT(got, ElementsAreArray(expected));
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(threads));
}

// The cap holds whether or not the answer announces its length: a body of exactly the cap
// arrives whole, one byte more is a failure rather than a shortened body.
TEST_F(Download, ABodyPastTheCapFails)
{
    // Every cap is tried with a Content-Length and with a close-ended body. With cap 0 an empty
    // body is accepted and one byte fails.
    const std::size_t caps[] = {0, 1, 65536, maxPictureBytes};
    for (const std::size_t cap : caps) {
        for (const bool announced : {true, false}) {
            SCOPED_TRACE(testing::Message() << "cap " << cap << (announced ? ", length announced" : ", ended by close"));
            server.serve("/exact", LoopbackServer::streamedAnswer(cap, announced));
            server.serve("/over", LoopbackServer::streamedAnswer(cap + 1, announced));
            const DownloadBounds bounds{.maxBodyBytes = cap};
            const Body exact = download(server.url("/exact"), bounds);
            ASSERT_TRUE(exact);
            EXPECT_TRUE(*exact == LoopbackServer::streamedPattern(cap));
            EXPECT_EQ(download(server.url("/over"), bounds), std::nullopt);
        }
    }
    // The default bound is the picture cap.
    EXPECT_EQ(DownloadBounds{}.maxBodyBytes, maxPictureBytes);
}

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer adds its shadow memory and keeps freed blocks in quarantine.
constexpr long endlessDownloadKiB = 400 * 1024;
#else
// This is the peak-memory limit in KiB, 100 MiB normally and 400 MiB under AddressSanitizer.
constexpr long endlessDownloadKiB = 100 * 1024;
#endif

// Answers without end: the download stops at the default cap, quickly, holding no more than
// the cap in memory.
TEST_F(Download, EndlessAnswersStopAtTheCap)
{
    const struct {
        const char* name;
        LoopbackServer::Answer answer;
    } cases[] = {
        {"2 GB announced", LoopbackServer::streamedAnswer(2'000'000'000, true)},
        {"2 GB ended by close", LoopbackServer::streamedAnswer(2'000'000'000, false)},
        {"endless chunks", LoopbackServer::endlessChunkedAnswer()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/endless", c.answer);
        // The peak is reset for each case so an earlier case's memory does not count. The check
        // for a peak above zero shows the measurement works.
        resetPeakResidentMemory();
        const auto start = Clock::now();
        EXPECT_EQ(download(server.url("/endless")), std::nullopt);
        EXPECT_LT(Clock::now() - start, beforeTheTimeOut) << "stopped by the cap, not by the time-out";
        const long peak = peakResidentKiB();
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, endlessDownloadKiB) << "KiB";
    }
}

// The server's own promise: its end frees a client that it left hanging.
TEST(LoopbackServerShutdown, EndsConnectionsItNeverAnswered)
{
    // The sentinel shows that the thread really stored its result as nullopt.
    Body result = "unset";
    std::thread client;
    Clock::time_point stopped;
    {
        LoopbackServer server;
        server.neverAnswer("/stuck");
        client = std::thread([&] { result = download(server.url("/stuck")); });
        // Waiting for the recorded request means the client is already hanging when the server is
        // destroyed at the end of the block.
        while (server.requests().empty())
            std::this_thread::sleep_for(5ms);
        stopped = Clock::now();
    }
    // The join comes after the server's destructor, which must be what ends the hanging download.
    client.join();
    EXPECT_LT(Clock::now() - stopped, beforeTheTimeOut) << "freed by the server's end, not by the time-out";
    EXPECT_EQ(result, std::nullopt);
}

} // namespace
