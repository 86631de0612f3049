#pragma once

#include "jobs/hand_over_signal.h"
#include "jobs/worker_process.h"
#include "jobs/worker_start_failure.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Starts worker processes and ends them on a thread of its own, so that the user-interface
// thread never waits on the system for either: starting a process can take milliseconds while
// other workers take the processor, and a killed one is still to be reaped.
//
// The two threads share only the queues below, under one mutex; the launcher's thread touches
// no Qt object. A started process is handed back through a signal that the creating thread
// watches (jobs/hand_over_signal.h).
class ProcessLauncher final {
public:
    ProcessLauncher();
    ~ProcessLauncher(); // finishes what is queued, then ends its thread

    using Started = std::function<void(std::shared_ptr<WorkerProcess> process, WorkerStartFailure failure)>;
    // Starts the program with the request, under the limits; `started` runs later on the thread that made the
    // launcher, with the process, or with nothing and why it could not be started. A launch whose
    // `wanted` has expired by the time the launcher's thread comes to it is not started at all,
    // and its `started` never runs.
    void start(std::string program, std::string request, WorkerLimits limits, std::weak_ptr<const void> wanted,
               Started started);

    // Kills the process, if it still runs, and reaps it; before any start asked for later.
    void dispose(std::shared_ptr<WorkerProcess> process);

    // Runs `task` on the launcher's thread once every process handed to dispose() so far has
    // been reaped, and before any start asked for later. The task touches no Qt object.
    void afterEndings(std::function<void()> task);

private:
    void run();
    void handOver();

    struct Launch {
        std::string program;
        std::string request;
        WorkerLimits limits;
        std::weak_ptr<const void> wanted;
        Started started;
    };
    struct Launched {
        Started started;
        std::shared_ptr<WorkerProcess> process;
        WorkerStartFailure failure;
    };

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Launch> launches_;
    std::deque<std::shared_ptr<WorkerProcess>> disposals_;
    std::deque<std::function<void()>> tasks_;
    std::deque<Launched> launched_;
    bool stopping_ = false;
    HandOverSignal handOverSignal_; // raised by the launcher's thread
    std::thread thread_;
};
