/*
 * Runs fetchPage against a LoopbackServer on 127.0.0.1. Each test registers canned answers for
 * paths with serve, calls fetchPage with a URL, a method and optional PageBounds, then checks the
 * FetchedPage's text and failure. It also checks what the server recorded: request heads, targets,
 * stray openings and connection count. The fixture gives each test one fresh server, and tests
 * that need a separate request log build their own LoopbackServer instances. Between them the
 * tests pin down the sent headers, target encoding, https handling, 301 following, header room,
 * interim answers, chunking, refused addresses, failures, cut-short transfers, the time-out and
 * the body cap.
 */
#include "web/fetch_page.h"

#include "tests/support/before_the_time_out.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

// The exact User-Agent value every request head must carry; GetAndPostSendTheSameHeaders compares
// it byte for byte, so a change on the sending side must be mirrored here.
const std::string agent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; Qorvi; .NET CLR 2.0.50727; "
                          ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

// Short enough for a test, long enough for a busy machine.
const PageBounds quick{.connectTimeoutMs = 1000, .totalTimeoutMs = 1000};

// Keeps arrival order, so ElementsAre can check the exact sequence of paths a redirect chain asked
// for.
std::vector<std::string> targetsOf(const std::vector<LoopbackServer::Request>& requests)
{
    std::vector<std::string> targets;
    for (const auto& request : requests)
        targets.push_back(request.target);
    return targets;
}

// The header lines of a request head, sorted, without its request line and closing empty line.
std::vector<std::string> headerLinesOf(const std::string& head)
{
    std::vector<std::string> lines;
    // Starting past the first "\r\n" skips the request line.
    for (std::size_t at = head.find("\r\n") + 2; at < head.size();) {
        const std::size_t end = head.find("\r\n", at);
        // An empty line marks the end of the head, so the closing blank line and anything after it
        // are left out.
        if (end == at)
            break;
        lines.push_back(head.substr(at, end - at));
        at = end + 2;
    }
    // Sorting makes the comparison blind to header order; the HasSubstr check in the test pins the
    // order separately.
    std::ranges::sort(lines);
    return lines;
}

// Gives each test a fresh LoopbackServer; hostAndPort builds the Host value the fetcher must send,
// port included.
class FetchPage : public ::testing::Test {
protected:
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(server.port()); }

    LoopbackServer server;
};

TEST_F(FetchPage, GetAndPostSendTheSameHeaders)
{
    server.serve("/page", LoopbackServer::okAnswer("the page"));
    const std::string url = server.url("/page?x=1");
    // headerText fixes the order of the four lines that follow Host and User-Agent; the sorted
    // comparisons below then prove no other line was sent.
    const std::string headerText = "Referer: " + url +
                                   "\r\nAccept: */*\r\nAccept-Language: zh-cn"
                                   "\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    std::vector<std::string> expectedLines = {
        "Host: " + hostAndPort(),
        "User-Agent: " + agent,
        "Referer: " + url,
        "Accept: */*",
        "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded",
    };
    std::ranges::sort(expectedLines);
    std::vector<std::string> expectedPostLines = expectedLines;
    // Only POST adds Content-Length: 0, because it sends an empty body; the list is sorted again
    // to match headerLinesOf.
    expectedPostLines.push_back("Content-Length: 0");
    std::ranges::sort(expectedPostLines);

    EXPECT_EQ(fetchPage(url, PageMethod::Get).text, "the page");
    EXPECT_EQ(fetchPage(url, PageMethod::Post).text, "the page");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].head, ::testing::StartsWith("GET /page?x=1 HTTP/1.1\r\n"));
    EXPECT_THAT(requests[1].head, ::testing::StartsWith("POST /page?x=1 HTTP/1.1\r\n"));
    for (const auto& request : requests) {
        SCOPED_TRACE(request.method);
        // The leading "\r\n" makes the block start on a line of its own, so a longer header merely
        // ending in these words would not match.
        EXPECT_THAT(request.head, HasSubstr("\r\n" + headerText));
        EXPECT_EQ(request.body, "");
    }
    EXPECT_EQ(headerLinesOf(requests[0].head), expectedLines);
    EXPECT_EQ(headerLinesOf(requests[1].head), expectedPostLines);
}

// The request line names the path as written after the host, query and fragment included;
// only bytes a request line cannot carry are percent-encoded.
TEST_F(FetchPage, AsksForThePathAfterTheHost)
{
    server.serve("/", LoopbackServer::okAnswer("root"));
    server.serve("/x", LoopbackServer::okAnswer("x"));
    server.serve("/a%20b/%D6%D0", LoopbackServer::okAnswer("encoded"));
    // The last case shows a space and two high bytes being percent-encoded, while the
    // already-encoded %41, the query and the fragment pass through unchanged.
    const struct {
        std::string url, target, text;
    } cases[] = {
        {hostAndPort() + "/x", "/x", "x"},
        {hostAndPort(), "/", "root"},
        {"HTTP://" + hostAndPort(), "/", "root"},
        {"http://" + hostAndPort() + "/a b/\xD6\xD0?q=%41#part", "/a%20b/%D6%D0?q=%41#part", "encoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const FetchedPage page = fetchPage(c.url);
        EXPECT_EQ(page.text, c.text) << page.failure;
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().target, c.target);
        // Referer carries the URL exactly as given, not the encoded target, so a URL without a
        // path has a Referer without a trailing slash.
        EXPECT_EQ(requests.back().header("Referer"), c.url);
    }
}

// Against this plain-HTTP server a secure request shows as a TLS handshake and no request.
TEST_F(FetchPage, HttpsInAnyCaseMakesASecureRequestToThePortGiven)
{
    // Every casing of the scheme must lead to a secure connection on the given port rather than on
    // a default one.
    for (const std::string scheme : {"HTTPS://", "https://", "hTTps://"}) {
        SCOPED_TRACE(scheme);
        // Taking the count before each try lets the check demand exactly one new opening per
        // scheme.
        const std::size_t before = server.strayOpenings().size();
        const FetchedPage page = fetchPage(scheme + hostAndPort() + "/", PageMethod::Get, quick);
        EXPECT_EQ(page.text, std::nullopt);
        EXPECT_NE(page.failure, "");
        // The server may record the opening only after fetchPage has already failed, so this polls
        // for up to 2 s in 5 ms steps.
        const auto deadline = Clock::now() + 2s;
        while (server.strayOpenings().size() == before && Clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        const auto openings = server.strayOpenings();
        ASSERT_EQ(openings.size(), before + 1);
        EXPECT_THAT(openings.back(), ::testing::StartsWith("\x16\x03"s));
    }
    // None of the three openings was ever parsed as an HTTP request.
    EXPECT_TRUE(server.requests().empty());
}

// Trace: /a answers 301 to /b, so the next target is /b plus /a, which is /b/a; that answers 301
// to a schemeless host:port/c, giving /c/b/a.
TEST_F(FetchPage, FollowsAMovedChainWithThePathAppended)
{
    for (const PageMethod method : {PageMethod::Get, PageMethod::Post}) {
        // A separate server per method keeps each method's request log apart.
        LoopbackServer chain;
        const std::string first = chain.url("/a");
        chain.serve("/a", LoopbackServer::redirectAnswer(chain.url("/b")));
        chain.serve("/b/a", LoopbackServer::redirectAnswer("127.0.0.1:" + std::to_string(chain.port()) + "/c"));
        chain.serve("/c/b/a", LoopbackServer::okAnswer("the end"));

        EXPECT_EQ(fetchPage(first, method).text, "the end");
        const auto requests = chain.requests();
        EXPECT_THAT(targetsOf(requests), ElementsAre("/a", "/b/a", "/c/b/a"));
        for (const auto& request : requests) {
            // Follow-ups keep the original method, and each carries the first URL as Referer, not
            // the previous hop.
            EXPECT_EQ(request.method, method == PageMethod::Post ? "POST" : "GET");
            EXPECT_EQ(request.header("Referer"), first);
        }
    }
}

// Only "HTTP/1.1 301 ... Moved" is followed; every other answer is the page, whatever its status.
TEST_F(FetchPage, OtherAnswersAreThePageAsItIs)
{
    // All redirect-like cases share this Location and a 4-byte body, so only the status line
    // decides whether an answer is followed.
    const std::string location = "\r\nLocation: " + server.url("/elsewhere") + "\r\nContent-Length: 4\r\n\r\n";
    const struct {
        const char* name;
        std::string answer, text;
    } cases[] = {
        {"HTTP/1.0 301", "HTTP/1.0 301 Moved Permanently" + location + "old!", "old!"},
        {"302", "HTTP/1.1 302 Found" + location + "302!", "302!"},
        {"307", "HTTP/1.1 307 Moved Temporarily" + location + "307!", "307!"},
        {"404", LoopbackServer::statusAnswer("404 Not Found", "no such page"), "no such page"},
        {"500", LoopbackServer::statusAnswer("500 Internal Server Error", "trouble"), "trouble"},
        {"empty", LoopbackServer::statusAnswer("204 No Content", ""), ""},
    };
    for (const auto& c : cases) {
        LoopbackServer single;
        single.serve("/page", c.answer);
        EXPECT_EQ(fetchPage(single.url("/page")).text, c.text) << c.name;
        // A single request proves the Location was not followed.
        EXPECT_THAT(targetsOf(single.requests()), ElementsAre("/page")) << c.name;
    }
}

// Five follow-ups at the most: the sixth "301" is read as the page.
TEST_F(FetchPage, FollowUpsStopAtTheBound)
{
    // The Location is the server address with an empty path, so appending the asked path requests
    // /loop again: one request plus five follow-ups makes six, and the sixth answer's body is
    // returned.
    const std::string moved = "HTTP/1.1 301 Moved Permanently\r\nLocation: " + server.url("") +
                              "\r\nContent-Length: 11\r\n\r\nstill moved";
    server.serve("/loop", moved);
    EXPECT_EQ(fetchPage(server.url("/loop")).text, "still moved");
    EXPECT_EQ(server.requests().size(), 6u);

    LoopbackServer chain;
    std::string path = "/p";
    // Builds six hops, /p to /0/p, /0/p to /1/0/p and so on, each new path prefixing the step to
    // the previous one, as the appending rule does.
    for (int hop = 0; hop < 6; ++hop) {
        const std::string step = "/" + std::to_string(hop);
        chain.serve(path, LoopbackServer::redirectAnswer(chain.url(step)));
        path = step + path;
    }
    chain.serve(path, LoopbackServer::okAnswer("never asked for"));
    // With the default bound the sixth request, /4/3/2/1/0/p, gets a 301 that is taken as the
    // page, and its body is empty.
    EXPECT_EQ(fetchPage(chain.url("/p")).text, "");
    EXPECT_EQ(chain.requests().size(), 6u);
    // One more allowed follow-up reaches /5/4/3/2/1/0/p and its real page.
    EXPECT_EQ(fetchPage(chain.url("/p"), PageMethod::Get, PageBounds{.maxFollowUps = 6}).text, "never asked for");
}

TEST_F(FetchPage, HeadersPastTheRoomHoldNoLocationAndNoCharset)
{
    const std::string body = "\xE4\xB8\xAD"; // 中 in UTF-8
    server.serve("/next/big", LoopbackServer::okAnswer("followed"));
    for (const std::size_t size : {std::size_t{4999}, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        const std::string start = "HTTP/1.1 301 Moved Permanently\r\nLocation: " + server.url("/next") +
                                  "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 3\r\nX-Padding: ";
        const std::string end = "\r\n\r\n";
        // X-Padding pads the head to exactly size bytes: at 4999 it fits and both Location and
        // charset are read; at 5000 the head is dropped, so there is no follow-up and the UTF-8
        // body comes back unconverted.
        server.serve("/big", start + std::string(size - start.size() - end.size(), 'p') + end + body);
        EXPECT_EQ(fetchPage(server.url("/big")).text, size < 5000 ? "followed" : body);
    }
    // The 5000-byte run asks for /big alone, showing that no follow-up happened.
    EXPECT_THAT(targetsOf(server.requests()), ElementsAre("/big", "/next/big", "/big"));
}

// The headers of the final answer count, not those of an interim one before it.
TEST_F(FetchPage, InterimAnswersAreLeftOut)
{
    const std::string utf8 = "\xE4\xB8\xAD";
    server.serve("/early", "HTTP/1.1 103 Early Hints\r\nLink: </utf-8.css>\r\n\r\n" +
                               LoopbackServer::okAnswer(utf8, "text/html"));
    server.serve("/continue", "HTTP/1.1 100 Continue\r\n\r\n" + LoopbackServer::okAnswer(utf8, "text/html; charset=utf-8"));
    // The 103 head's Link line contains utf-8, which would trigger conversion if interim headers
    // were read; the final head names no charset, so the bytes stay as sent.
    EXPECT_EQ(fetchPage(server.url("/early")).text, utf8);
    // After the 100 is skipped, the final head's charset applies and the UTF-8 body comes back as
    // its GBK bytes.
    EXPECT_EQ(fetchPage(server.url("/continue")).text, "\xD6\xD0");
}

// Header lines read with "\r\n" whatever ending the server gave them.
TEST_F(FetchPage, BareLineFeedsEndHeaderLinesToo)
{
    server.serve("/lf", "HTTP/1.1 301 Moved Permanently\nLocation: " + server.url("/to") + "\nContent-Length: 0\n\n");
    server.serve("/to/lf", "HTTP/1.1 200 OK\nContent-Type: text/html; charset=utf-8\nContent-Length: 3\n\n\xE4\xB8\xAD");
    // The GBK result and the /to/lf follow-up show that both the charset and the Location were
    // found in a head that uses bare line feeds.
    EXPECT_EQ(fetchPage(server.url("/lf")).text, "\xD6\xD0");
    EXPECT_THAT(targetsOf(server.requests()), ElementsAre("/lf", "/to/lf"));
}

TEST_F(FetchPage, ChunkedBodiesAndTheirTrailers)
{
    // The charset named only in the trailer does not apply: the chunk is decoded, but its UTF-8
    // bytes are not converted.
    server.serve("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTrailer: X-Charset\r\n\r\n"
                             "3\r\n\xE4\xB8\xAD\r\n0\r\nX-Charset: utf-8\r\n\r\n");
    EXPECT_EQ(fetchPage(server.url("/chunked")).text, "\xE4\xB8\xAD");
}

TEST_F(FetchPage, NoRequestForAnAddressThatCouldInjectHeaderLines)
{
    // A CR, LF or NUL in the address could split the request head, so fetchPage must fail without
    // sending anything.
    for (const std::string& url : {server.url("/x\r\nX-Injected: 1"), server.url("/x\n"), server.url("/x\0y"s)}) {
        const FetchedPage page = fetchPage(url);
        EXPECT_EQ(page.text, std::nullopt);
        EXPECT_NE(page.failure, "");
    }
    // A "301" without a Location leads to the header text, line breaks and all.
    server.serve("/nowhere", "HTTP/1.1 301 Moved Permanently\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(fetchPage(server.url("/nowhere")).text, std::nullopt);
    // A single connection shows that the three refused addresses never connected and that the
    // follow-up to the header text was refused as well.
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST_F(FetchPage, FailedTransfersGiveNoPage)
{
    server.serve("/not-http", "this is no HTTP answer\r\n\r\nbody");
    server.closeWithoutAnswer("/silent-close");
    // A follow-up that cannot connect fails the whole fetch rather than returning the 301's body.
    server.serve("/moved-to-nothing", LoopbackServer::redirectAnswer(server.refusedUrl()));
    for (const std::string& url : {server.url("/not-http"), server.url("/silent-close"),
                                   server.url("/moved-to-nothing"), server.refusedUrl()}) {
        const FetchedPage page = fetchPage(url, PageMethod::Get, quick);
        EXPECT_EQ(page.text, std::nullopt) << url;
        EXPECT_NE(page.failure, "") << url;
    }
}

// A transfer that breaks off part-way gives the body that arrived, read as a whole one would
// be; one that breaks off before the first byte of the body gives no page.
TEST_F(FetchPage, ATransferCutShortGivesWhatArrived)
{
    using Ending = LoopbackServer::Answer::Ending;
    // Content-Length promises 100 bytes but fewer are sent; the gbkPart results show the partial
    // body still goes through charset conversion.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 100\r\n\r\n";
    const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string part = "a part \xE4\xB8\xAD"; // ends in 中 as UTF-8
    const std::string gbkPart = "a part \xD6\xD0";
    // In the chunked case the body is cut after its first chunk, giving that chunk's seven bytes
    // and nothing more.
    const struct {
        const char* name;
        LoopbackServer::Answer answer;
        std::optional<std::string> text;
    } cases[] = {
        {"closed short of its length", {head + part, {}, Ending::Send}, gbkPart},
        {"reset", {head + part, {}, Ending::SendThenReset}, gbkPart},
        {"silent past the time-out", {head + part, {}, Ending::SendThenHold}, gbkPart},
        {"a chunk, then reset", {chunkedHead + "7\r\na part \r\n", {}, Ending::SendThenReset}, "a part "},
        {"reset after the head", {head, {}, Ending::SendThenReset}, std::nullopt},
        {"silent after the head", {head, {}, Ending::SendThenHold}, std::nullopt},
        {"reset before any byte", {"", {}, Ending::SendThenReset}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/page", c.answer);
        const FetchedPage page = fetchPage(server.url("/page"), PageMethod::Get, quick);
        EXPECT_EQ(page.text, c.text);
        // A failure is reported even when partial text is returned, so callers can tell a short
        // page from a whole one.
        EXPECT_NE(page.failure, "") << "why the page is short or missing";
    }
}

// Given up by the time-out of the request, not the default one: the failure says it timed out,
// long before the default could have, and not in a fraction of the time it was given.
TEST_F(FetchPage, ASilentServerIsGivenUpAtTheTimeOut)
{
    server.neverAnswer("/stuck");
    const auto start = Clock::now();
    const FetchedPage page = fetchPage(server.url("/stuck"), PageMethod::Get, {.connectTimeoutMs = 300, .totalTimeoutMs = 300});
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(page.text, std::nullopt);
    // The failure text must name the time-out as the reason.
    EXPECT_THAT(page.failure, HasSubstr("Timeout"));
    EXPECT_GE(elapsed, 150ms);
    EXPECT_LT(elapsed, beforeTheTimeOut);
}

// A body of exactly the cap arrives, one byte more fails, announced or not.
TEST_F(FetchPage, ABodyPastTheCapFails)
{
    constexpr std::size_t cap = 1000;
    const PageBounds bounds{.maxBodyBytes = cap};
    server.serve("/exact", LoopbackServer::okAnswer(std::string(cap, 'a')));
    server.serve("/over", LoopbackServer::okAnswer(std::string(cap + 1, 'a')));
    // The announced case can fail on Content-Length alone; the unannounced one can only fail once
    // the 1001st byte arrives.
    server.serve("/over-unannounced", LoopbackServer::streamedAnswer(cap + 1, false));
    EXPECT_EQ(fetchPage(server.url("/exact"), PageMethod::Get, bounds).text, std::string(cap, 'a'));
    for (const char* path : {"/over", "/over-unannounced"}) {
        const FetchedPage page = fetchPage(server.url(path), PageMethod::Get, bounds);
        EXPECT_EQ(page.text, std::nullopt) << path;
        EXPECT_THAT(page.failure, HasSubstr("larger")) << path;
    }
    // The endless answer runs under the default cap, so failing with "larger" before
    // beforeTheTimeOut shows the cap is enforced while the body streams in.
    server.serve("/endless", LoopbackServer::endlessChunkedAnswer());
    const auto start = Clock::now();
    const FetchedPage endless = fetchPage(server.url("/endless"));
    EXPECT_EQ(endless.text, std::nullopt);
    EXPECT_THAT(endless.failure, HasSubstr("larger")) << "stopped by the cap";
    EXPECT_LT(Clock::now() - start, beforeTheTimeOut);
    // Ties the default cap to maxPageBytes, which the endless case depends on.
    EXPECT_EQ(PageBounds{}.maxBodyBytes, maxPageBytes);
}

} // namespace
