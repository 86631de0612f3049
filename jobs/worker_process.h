#pragma once

#include "jobs/worker_start_failure.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How a worker program ended, and what it used.
struct WorkerExit {
    bool exited = false; // ended by itself, with `status`
    int status = 0;
    int signal = 0;      // the signal that ended it otherwise
    long maxResidentKiB = 0;
    double cpuSeconds = 0;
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
    // file, so that starting never waits for the worker to read). Only an absolute path is
    // started: a bare name would be looked up in the current folder. Nothing when it cannot
    // start, and why in `failure` when given.
    static std::unique_ptr<WorkerProcess> start(const std::string& program, std::string_view request,
                                                WorkerStartFailure* failure = nullptr);

    ~WorkerProcess(); // a worker still running is killed and reaped
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // The read end of the worker's standard output, non-blocking, for a poll or a notifier.
    int outputDescriptor() const { return output_; }

    enum class Read { Waiting, Ended, TooLong };
    // Appends what the worker has written so far, never more than `limit` bytes in all: Ended
    // once its output is closed, TooLong when it wrote past the limit.
    Read readAvailable(std::string& output, std::size_t limit);

    void kill();

    // How the worker ended; nothing while it still runs, unless `wait` is set.
    std::optional<WorkerExit> reap(bool wait);

private:
    WorkerProcess(int pid, int output) : pid_(pid), output_(output) {}

    int pid_ = -1;
    int output_ = -1;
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
                    std::chrono::milliseconds timeLimit);

// The reason a worker gave no answer, from how it ended ("ended by signal 9").
std::string describeExit(const WorkerExit& exit);
