// Starting a worker, handing it its request, reading its answer and ending it, with the test
// worker program (test_worker.cpp) beside this test. No Qt: the Windows build runs these too.
#include "tests/jobs/worker_test_platform.h"
#include "jobs/worker_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::StartsWith;

std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// What a text stream would change: every byte value, line ends, and a byte 26, which ends a text
// file for Windows' C runtime.
std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + "\r\n\n\r\x1a\x1a\n";
}

// The first line a started worker answers, read within a few seconds.
std::string firstLine(WorkerProcess& worker)
{
    std::string output;
    const auto deadline = Clock::now() + 10s;
    while (output.find('\n') == std::string::npos && Clock::now() < deadline) {
        if (worker.readAvailable(output, 64) != WorkerProcess::Read::Waiting)
            break;
        worker.waitForOutput(100ms);
    }
    return output.substr(0, output.find('\n'));
}

TEST(WorkerRun, RequestAndAnswerArriveWholeAndAsBytes)
{
    std::string large;
    while (large.size() < 200 * 1024) // past a pipe's buffer of 64 KiB, well within a request
        large += everyByte();
    const struct {
        const char* name;
        std::string request;
        std::size_t maxOutput;
        std::string answer;
    } cases[] = {
        {"nothing", "echo\n", 1000, ""},
        {"every byte", "echo\n" + everyByte(), 1000, everyByte()},
        {"a request past a pipe's buffer", "echo\n" + large, large.size(), large},
        {"an answer past a pipe's buffer", "write 300000\n", 300000, pattern(300000)},
        {"an answer of the largest size taken", "write 70000\n", 70000, pattern(70000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkerRun run = runWorker(testWorkerPath(), c.request, c.maxOutput, 20s);
        EXPECT_EQ(run.failure, "");
        ASSERT_TRUE(run.output);
        EXPECT_EQ(run.output->size(), c.answer.size());
        EXPECT_TRUE(*run.output == c.answer) << "the bytes differ";
        EXPECT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 0);
    }
}

// The reader stops one byte past the largest answer taken, while the worker still writes.
TEST(WorkerRun, AnAnswerPastTheLimitIsRefused)
{
    for (const std::size_t limit : {69999u, 1000u, 0u}) {
        SCOPED_TRACE(limit);
        const WorkerRun run = runWorker(testWorkerPath(), "write 300000\n", limit, 20s);
        EXPECT_EQ(run.output, std::nullopt);
        EXPECT_EQ(run.failure, "the worker's answer was too long");
        EXPECT_FALSE(run.exit.exited);
    }
}

TEST(WorkerRun, AWorkerThatFailsGivesItsStatus)
{
    const WorkerRun run = runWorker(testWorkerPath(), "exit 7\n", 1000, 20s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker ended with status 7");
}

// A crash ends the worker at once, with nothing waiting for a click or a debugger.
TEST(WorkerRun, AWorkerThatCrashesIsAFailure)
{
    const auto start = Clock::now();
    const WorkerRun run = runWorker(testWorkerPath(), "crash\n", 1000, 20s);
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, crashReason());
}

// Nobody reads the worker's standard error: much of it must not hold the worker up.
TEST(WorkerRun, StandardErrorNeverBlocksTheWorker)
{
    const auto start = Clock::now();
    const WorkerRun run = runWorker(testWorkerPath(), "stderr 4000000\n", 1000, 20s);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.output, "done");
    EXPECT_LT(Clock::now() - start, 10s);
}

TEST(WorkerRun, AWorkerPastTheTimeLimitIsKilled)
{
    const auto start = Clock::now();
    const WorkerRun run = runWorker(testWorkerPath(), "pid\n", 1000, 400ms);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.failure, "the worker ran past its time limit");
    EXPECT_TRUE(endedByKill(run.exit)) << describeExit(run.exit);
}

TEST(WorkerProcess, KillEndsARunningWorker)
{
    const auto worker = WorkerProcess::start(testWorkerPath(), "pid\n");
    ASSERT_TRUE(worker);
    const unsigned long pid = std::stoul(firstLine(*worker));
    EXPECT_TRUE(processRuns(pid));
    worker->kill();
    const std::optional<WorkerExit> exit = worker->reap(true);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(endedByKill(*exit)) << describeExit(*exit);
    EXPECT_FALSE(exit->exited);
    EXPECT_FALSE(processRuns(pid));
}

TEST(WorkerProcess, DroppingItEndsTheWorker)
{
    auto worker = WorkerProcess::start(testWorkerPath(), "pid\n");
    ASSERT_TRUE(worker);
    const unsigned long pid = std::stoul(firstLine(*worker));
    EXPECT_TRUE(processRuns(pid));
    EXPECT_EQ(worker->reap(false), std::nullopt);
    worker.reset();
    EXPECT_FALSE(processRuns(pid));
}

// The path is UTF-8 whatever the system's code page, and the worker's command line holds it
// whole, as its only argument.
TEST(WorkerProcess, APathWithBlanksAndChineseStarts)
{
    namespace fs = std::filesystem;
    const fs::path worker(std::u8string(reinterpret_cast<const char8_t*>(testWorkerPath().c_str())));
    const fs::path folder = worker.parent_path() / u8"工作 目录 😀" / u8"程序 文件";
    fs::create_directories(folder);
    const fs::path copy = folder / worker.filename();
    fs::copy_file(worker, copy, fs::copy_options::overwrite_existing);
    const std::u8string path = copy.u8string();
    const std::string program(path.begin(), path.end());
    const WorkerRun run = runWorker(program, "arguments\n", 1000, 20s);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.output, program + "\n");
    fs::remove_all(worker.parent_path() / u8"工作 目录 😀");
}

// A bare or relative name would run whatever the current folder (or the PATH) holds by that
// name: it is refused before anything starts.
TEST(WorkerProcess, OnlyAnAbsolutePathIsStarted)
{
    for (const std::string& name : relativeProgramNames()) {
        SCOPED_TRACE(name);
        WorkerStartFailure failure;
        EXPECT_EQ(WorkerProcess::start(name, "echo\n", &failure), nullptr);
        EXPECT_EQ(failure.program, name);
        EXPECT_TRUE(failure.programUnusable);
        EXPECT_EQ(failure.reason, "not an absolute path");
    }
}

// A path that holds no program is the file's fault, and the system says why.
TEST(WorkerProcess, AMissingProgramIsTheFilesFault)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(std::u8string(reinterpret_cast<const char8_t*>(testWorkerPath().c_str()))).parent_path();
    const fs::path text = folder / ("not-a-program" + programSuffix());
    std::ofstream(text) << "not a program\n";
    fs::permissions(text, fs::perms::owner_all);
    for (const fs::path& program : {folder / "missing" / ("pelmora-test-worker" + programSuffix()), folder, text}) {
        const std::u8string path = program.u8string();
        const std::string name(path.begin(), path.end());
        SCOPED_TRACE(name);
        WorkerStartFailure failure;
        EXPECT_EQ(WorkerProcess::start(name, "echo\n", &failure), nullptr);
        EXPECT_EQ(failure.program, name);
        EXPECT_TRUE(failure.programUnusable) << failure.reason;
        EXPECT_THAT(failure.reason, StartsWith(startCall() + ": "));
        EXPECT_GT(failure.reason.size(), startCall().size() + 2);

        const WorkerRun run = runWorker(name, "echo\n", 1000, 5s);
        EXPECT_EQ(run.output, std::nullopt);
        EXPECT_EQ(run.failure, "the worker could not be started: " + failure.reason);
    }
    fs::remove(text);
}

} // namespace
