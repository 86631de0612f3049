#pragma once

#include "jobs/worker_start_failure.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How a worker program ended, and what it used.
struct WorkerExit {
    bool exited = false; // ended by itself, with `status`
    int status = 0;
    int signal = 0;      // the signal that ended it otherwise (Linux)
    // Windows, which has no signals to tell it: ended by kill(), or by the system at the CPU-time
    // limit of its job. On Linux these stay false: SIGKILL and SIGXCPU tell it there.
    bool killed = false;
    bool pastCpuLimit = false;
    long maxResidentKiB = 0;
    double cpuSeconds = 0;
};

// The limits the system holds a worker to; zero is none. Windows applies them from the start:
// the worker runs in a job object that holds them and that ends it when the starter goes. On
// Linux posix_spawn cannot set them for the child, so they are not applied there: a worker
// program that needs them limits itself (pelmora-picture-worker calls setrlimit before it
// reads its request).
struct WorkerLimits {
    std::chrono::milliseconds cpuTime{0}; // user-mode time on Windows, as its jobs count it
    std::uint64_t memoryBytes = 0;        // committed memory on Windows
};

// One run of a worker program (pelmora-worker, pelmora-picture-worker): the request on its
// standard input, its answer read from its standard output as it comes, its standard error
// discarded.
//
// The desktop program keeps the network and image libraries out of its own process: libcurl's
// TLS and directory libraries would double the window's resident memory, libgd brings its codec
// libraries, and a fault in any of them on a hostile answer or picture ends the worker, not the
// window with the user's input.
class WorkerProcess {
public:
    // Starts the program with the request waiting on its standard input (an anonymous memory
    // file on Linux, a temporary file deleted when closed on Windows), so that starting never
    // waits for the worker to read. Only an absolute path is started: a bare name would be
    // looked up in the current folder. Nothing when it cannot start, and why in `failure` when
    // given. `program` is UTF-8 on Windows, the file system's own bytes on Linux.
    static std::unique_ptr<WorkerProcess> start(const std::string& program, std::string_view request,
                                                WorkerStartFailure* failure = nullptr,
                                                const WorkerLimits& limits = {});

    ~WorkerProcess(); // a worker still running is killed and reaped
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // What a watch waits on for the worker's output (jobs/output_watch.h), as a number, the way
    // Qt takes a socket: on Linux the read end of its standard output, non-blocking; on Windows
    // the handle of an event that is set while a read of it has finished or is yet to be asked for.
    std::intptr_t outputSignal() const;

    // Returns once output may be there to read (or its end), or when `atMost` has passed.
    void waitForOutput(std::chrono::milliseconds atMost);

    enum class Read { Waiting, Ended, TooLong };
    // Appends what the worker has written so far, never more than `limit` bytes in all: Ended
    // once its output is closed, TooLong when it wrote past the limit. Called from one thread
    // at a time.
    Read readAvailable(std::string& output, std::size_t limit);

    void kill();

    // How the worker ended; nothing while it still runs, unless `wait` is set.
    std::optional<WorkerExit> reap(bool wait);

    struct System; // the system's hold on the running worker, one for each platform

private:
    explicit WorkerProcess(std::unique_ptr<System> system);

    std::unique_ptr<System> system_;
    std::optional<WorkerExit> exit_;
};

// A whole run of a worker: its output when it ended with status 0, within the time limit and
// without writing more than `maxOutput` bytes; otherwise nothing and the reason.
struct WorkerRun {
    std::optional<std::string> output;
    std::string failure;
    WorkerExit exit;
};

// Runs a worker to its end, waiting for it. Safe from any thread.
WorkerRun runWorker(const std::string& program, std::string_view request, std::size_t maxOutput,
                    std::chrono::milliseconds timeLimit, const WorkerLimits& limits = {});

// The reason a worker gave no answer, from how it ended ("ended by signal 9").
std::string describeExit(const WorkerExit& exit);
