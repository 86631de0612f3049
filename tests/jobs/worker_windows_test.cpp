// Windows: the job object every worker runs in, with its limits, the handles a worker inherits,
// and the path the workers are found by.
#include "tests/jobs/worker_test_platform.h"
#include "platform/windows/module_path.h"
#include "jobs/worker_process.h"
#include "tests/support/under_wine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Wine (8.0) takes a job's limits without holding its processes to them (underWine() below): it
// keeps none but JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE, and reports no CPU times or peak memory of
// other processes.

bool endsWithin(unsigned long pid, std::chrono::milliseconds atMost)
{
    const auto deadline = Clock::now() + atMost;
    while (processRuns(pid) && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    return !processRuns(pid);
}

// Windows ends the worker at its CPU limit and says so; under Wine, which does not, the
// starter's own time limit ends it.
TEST(WorkerJobObject, AWorkerThatSpinsIsEndedAtItsCpuLimit)
{
    const auto start = Clock::now();
    const WorkerRun run = runWorker(testWorkerPath(), "spin\n", 1000, 6s, WorkerLimits{.cpuTime = 1s});
    const auto took = Clock::now() - start;
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_FALSE(run.exit.exited);
    if (underWine()) {
        EXPECT_EQ(run.failure, "the worker ran past its time limit");
        EXPECT_TRUE(run.exit.killed);
        EXPECT_GE(took, 6s);
    } else {
        EXPECT_EQ(run.failure, "the worker ran past its CPU time limit");
        EXPECT_TRUE(run.exit.pastCpuLimit);
        EXPECT_GE(run.exit.cpuSeconds, 0.9);
        EXPECT_LT(took, 5s);
    }
    EXPECT_LT(took, 10s);
}

// A worker's allocations fail past its memory limit; the same worker without it takes all.
TEST(WorkerJobObject, AllocationsPastTheMemoryLimitFail)
{
    const WorkerRun free = runWorker(testWorkerPath(), "allocate 256\n", 1000, 20s);
    EXPECT_EQ(free.failure, "");
    EXPECT_EQ(free.output, "allocated");
    if (underWine())
        GTEST_SKIP() << "Wine does not hold a job's processes to its memory limit";
    EXPECT_GE(free.exit.maxResidentKiB, 256 * 1024);

    const WorkerRun limited = runWorker(testWorkerPath(), "allocate 256\n", 1000, 20s, WorkerLimits{.memoryBytes = 64 << 20});
    EXPECT_EQ(limited.output, std::nullopt);
    EXPECT_EQ(limited.failure, "the worker ended with status 3");
    EXPECT_LT(limited.exit.maxResidentKiB, 80 * 1024);
}

// A worker whose starter ends without ending it is ended with it: the system closes the job's
// last handle, and the job kills what it holds.
TEST(WorkerJobObject, AWorkerNeverOutlivesItsStarter)
{
    const WorkerRun run = runWorker(testWorkerPath(), "leave " + testWorkerPath() + "\n", 1000, 20s);
    ASSERT_EQ(run.failure, "");
    ASSERT_TRUE(run.output);
    const unsigned long pid = std::stoul(*run.output);
    if (!endsWithin(pid, 5s)) {
        ADD_FAILURE() << "worker " << pid << " still runs";
        if (const HANDLE left = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
            TerminateProcess(left, 1);
            CloseHandle(left);
        }
    }
}

// The worker inherits its three standard handles and nothing else of the starter's, not even
// what the starter made inheritable: another worker's end of its answer pipe, held open by a
// worker it leaked to, would keep that answer from ever ending.
TEST(WorkerHandles, AWorkerInheritsNoOtherHandle)
{
    const std::filesystem::path folder = moduleFilePath().parent_path();
    const std::string name = "inheritable-" + std::to_string(GetCurrentProcessId()) + ".txt";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE file = CreateFileW((folder / name).c_str(), GENERIC_WRITE, 0, &inherit, CREATE_ALWAYS,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(file));
    EXPECT_EQ(runWorker(testWorkerPath(), "handle " + handle + " " + name + "\n", 1000, 20s).output, "closed");
    CloseHandle(file);
}

// The buffer for the program's path grows until the path fits.
TEST(ModuleFilePath, GrowsUntilThePathFits)
{
    const std::filesystem::path path = moduleFilePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), "worker_run_tests.exe");
    for (const DWORD firstSize : {1u, 2u, 7u})
        EXPECT_EQ(moduleFilePath(nullptr, firstSize), path) << firstSize;
}

} // namespace
