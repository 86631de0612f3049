#include "tests/picture/gd_pictures.h"
#include "tests/support/before_the_time_out.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "tests/support/under_wine.h"
#include "jobs/worker_process.h"
#include "jobs/worker_protocol.h"
#include "picture/image_header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// pelmora-picture-worker on hostile and on large downloads, each checked for its answer and for
// the worker's peak resident memory and CPU time.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer's shadow memory, redzones and quarantine come on top of the worker's own
// (about twice as much in all).
constexpr long largePictureKiB = 800 * 1024;
constexpr long endlessDownloadKiB = 200 * 1024;
#else
constexpr long largePictureKiB = 300'000'000 / 1024; // 300 MB
constexpr long endlessDownloadKiB = 100'000'000 / 1024;
#endif

class PictureWorker : public testing::Test {
protected:
    // The job of the poster field: a JPEG copy measured, a GIF copy, two renders. The
    // copies' files hold something stale at the start.
    PictureRequest posterJob(const std::string& path)
    {
        PictureRequest request;
        request.address = server.url(path);
        request.cacheCopies = {{PictureFormat::Jpeg, (directory / ".size.jpg").string()},
                               {PictureFormat::Gif, (directory / ".poster.gif").string()}};
        request.measuredCopy = 0;
        request.renders = {{950, 500}, {120, 120}};
        for (const CacheCopy& copy : request.cacheCopies)
            std::ofstream(copy.path) << "stale";
        return request;
    }

    static WorkerRun run(const PictureRequest& request)
    {
        return runWorker(PELMORA_PICTURE_WORKER_PATH, encode(request), maxAnswerBytes(request), 120s);
    }

    static std::optional<PictureAnswer> answerOf(const WorkerRun& run)
    {
        EXPECT_EQ(run.failure, "");
        return run.output ? decodePictureAnswer(*run.output) : std::nullopt;
    }

    bool copiesAreGone() const { return fs::is_empty(directory); }

    LoopbackServer server;
    TemporaryFolder folder{"pelmora-picture-worker"};
    const fs::path& directory = folder.path();
};

TEST_F(PictureWorker, EndlessDownloadsStopAtTheCap)
{
    const struct {
        const char* name;
        LoopbackServer::Answer answer;
    } cases[] = {
        {"2 GB", LoopbackServer::streamedAnswer(2'000'000'000, false)},
        {"endless chunks", LoopbackServer::endlessChunkedAnswer()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/endless", c.answer);
        const auto start = Clock::now();
        const WorkerRun worker = run(posterJob("/endless"));
        EXPECT_LT(Clock::now() - start, beforeTheTimeOut) << "stopped by the cap, not by the time-out";
        const std::optional<PictureAnswer> answer = answerOf(worker);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, JobOutcome::Failed);
        EXPECT_TRUE(answer->renders.empty());
        EXPECT_TRUE(copiesAreGone());
        EXPECT_LT(worker.exit.maxResidentKiB, endlessDownloadKiB);
    }
}

// A small JPEG within the decode bound whose scans keep the decoder busy longer than a CPU limit:
// the limit ends the worker, which leaves no answer and no copies. The largest picture of the
// most scans the header lets through costs less than the worker's own limit, so this worker is
// held to one second (ulimit -t on Linux, its job's limit on Windows), which the worker keeps as
// the lower one. What ended it is the limit's signal (SIGXCPU at the soft limit, SIGKILL at the
// hard one; on Windows, the CPU limit of its job), not the run's time limit. The CPU time the
// kernel reports at that moment is no measure of it: on a busy machine it was seen half a second
// short of the limit that had just fired.
TEST_F(PictureWorker, ADecoderKeptBusyIsEndedAtTheCpuLimit)
{
    if (underWine())
        GTEST_SKIP() << "Wine 8 holds a job to no CPU limit: the worker decodes to the end and answers";
    server.serve("/scans.jpg", LoopbackServer::okAnswer(makeManyScanJpeg(4096, 4096, maxJpegScans - 1), "image/jpeg"));
    const PictureRequest request = posterJob("/scans.jpg");
#ifdef _WIN32
    const WorkerRun worker = runWorker(PELMORA_PICTURE_WORKER_PATH, encode(request), maxAnswerBytes(request), 120s,
                                       WorkerLimits{.cpuTime = 1s});
#else
    const TemporaryFolder scripts{"pelmora-picture-worker-limit"};
    const fs::path limited = scripts.path() / "limited-worker";
    std::ofstream(limited) << "#!/bin/sh\nulimit -t 1\nexec '" PELMORA_PICTURE_WORKER_PATH "'\n";
    fs::permissions(limited, fs::perms::owner_all);
    const WorkerRun worker = runWorker(limited.string(), encode(request), maxAnswerBytes(request), 120s);
#endif
    SCOPED_TRACE(testing::Message() << worker.exit.cpuSeconds << " s of CPU");
    EXPECT_EQ(worker.output, std::nullopt);
    EXPECT_EQ(worker.failure, describeExit(worker.exit)) << "ended by a signal, not by the run's time limit";
    EXPECT_FALSE(worker.exit.exited);
#ifdef _WIN32
    EXPECT_TRUE(worker.exit.pastCpuLimit);
#else
    EXPECT_TRUE(worker.exit.signal == SIGXCPU || worker.exit.signal == SIGKILL) << worker.exit.signal;
#endif
    EXPECT_TRUE(copiesAreGone());
}

// Refused from its header: neither the pixels nor a decoder's work are spent on it.
TEST_F(PictureWorker, APictureBeyondTheBoundIsRefusedAtOnce)
{
    const struct {
        const char* name;
        std::string picture;
    } cases[] = {
        {"PNG 10000 x 10000", blackPng(10000, 10000)},
        {"many-scan JPEG 10000 x 10000", makeManyScanJpeg(10000, 10000, 20000)},
        {"progressive JPEG of 20000 scans, 4096 x 4096", makeManyScanJpeg(4096, 4096, 20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/huge", LoopbackServer::okAnswer(c.picture, "image/png"));
        const WorkerRun worker = run(posterJob("/huge"));
        const std::optional<PictureAnswer> answer = answerOf(worker);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, JobOutcome::Done);
        EXPECT_EQ(answer->measuredSize, std::nullopt);
        EXPECT_EQ(answer->renders, (std::vector<std::optional<Pixels>>(2)));
        EXPECT_THAT(answer->failure, testing::HasSubstr("refused before decoding"));
        EXPECT_TRUE(copiesAreGone());
        if (!underWine())
            EXPECT_LT(worker.exit.cpuSeconds, 1.0);
    }
    if (underWine())
        GTEST_SKIP() << "the refusals were checked, not the worker's CPU time: Wine 8 reports no true CPU "
                        "time of another process (1.22 s each seen for two workers that together ran 0.7 s)";
}

// The largest pictures the bound lets through convert and render within the limits. The
// progressive CMYK JPEG, padded to the download cap, is the costliest picture there is: its
// decoder holds 8 bytes of coefficients a pixel beside libgd's 4-byte pixels.
TEST_F(PictureWorker, LargeAllowedPicturesConvertWithinTheLimits)
{
    std::string paddedCmyk = makeProgressiveCmykJpeg(4096, 4096);
    paddedCmyk.resize(maxPictureBytes, '\0');
    const struct {
        const char* name;
        std::string picture;
        PictureSize size;
    } cases[] = {
        {"PNG with alpha", makeRgbaPng(4096, 4096), {4096, 4096}},
        {"photo-like PNG", makePhotoLikePng(4096, 4096), {4096, 4096}},
        {"JPEG", makeJpeg(4096, 4096), {4096, 4096}},
        {"progressive JPEG", makeProgressiveJpeg(4096, 4096), {4096, 4096}},
        {"progressive CMYK JPEG at the download cap", paddedCmyk, {4096, 4096}},
        {"GIF", makeGif(4096, 4096), {4096, 4096}},
        {"wide PNG", makePng(16384, 1024), {16384, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/large", LoopbackServer::okAnswer(c.picture, "image/x"));
        const PictureRequest request = posterJob("/large");
        const WorkerRun worker = run(request);
        SCOPED_TRACE(testing::Message() << worker.exit.maxResidentKiB << " KiB, " << worker.exit.cpuSeconds << " s");
        const std::optional<PictureAnswer> answer = answerOf(worker);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, JobOutcome::Done);
        EXPECT_EQ(answer->measuredSize, c.size);
        ASSERT_EQ(answer->renders.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(answer->renders[i]);
            EXPECT_EQ(answer->renders[i]->size, request.renders[i]);
        }
        EXPECT_TRUE(fs::exists(directory / ".size.jpg"));
        EXPECT_TRUE(fs::exists(directory / ".poster.gif"));
        EXPECT_LT(worker.exit.maxResidentKiB, largePictureKiB);
    }
}

#ifndef _WIN32
// Copies larger than the file size limit the worker inherits (ulimit -f) are not written: the
// worker goes on to its answer instead of ending by SIGXFSZ, and leaves neither a copy nor a
// fresh file behind. The limit is this process's own while the worker starts, then put back.
TEST_F(PictureWorker, CopiesPastTheFileSizeLimitAreLeftOutNotTheAnswer)
{
    server.serve("/photo.png", LoopbackServer::okAnswer(makePhotoLikePng(1920, 500), "image/png"));
    const PictureRequest request = posterJob("/photo.png");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit small{16 * 1024, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WorkerRun worker = run(request);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    const std::optional<PictureAnswer> answer = answerOf(worker);
    ASSERT_TRUE(answer) << "signal " << worker.exit.signal;
    EXPECT_EQ(answer->outcome, JobOutcome::Done);
    EXPECT_EQ(answer->measuredSize, (PictureSize{1920, 500})) << "measured on the copy's bytes, not its file";
    ASSERT_EQ(answer->renders.size(), 2u);
    EXPECT_TRUE(answer->renders[0] && answer->renders[1]);
    EXPECT_TRUE(copiesAreGone()) << "no copy and no fresh file";
}
#endif

} // namespace
