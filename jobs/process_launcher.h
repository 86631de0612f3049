#pragma once

#include "jobs/worker_start_failure.h"

#include <QSocketNotifier>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class WorkerProcess;

// Starts worker processes and ends them on a thread of its own, so that the user-interface
// thread never waits on the system for either: starting a process can take milliseconds while
// other workers take the processor, and a killed one is still to be reaped.
//
// The two threads share only the queues below, under one mutex; the launcher's thread touches
// no Qt object. A started process is handed back through an event descriptor that the creating
// thread watches.
class ProcessLauncher final {
public:
    ProcessLauncher();
    ~ProcessLauncher(); // finishes what is queued, then ends its thread

    using Started = std::function<void(std::shared_ptr<WorkerProcess> process, WorkerStartFailure failure)>;
    // Starts the program with the request; `started` runs later on the thread that made the
    // launcher, with the process, or with nothing and why it could not be started. A launch whose
    // `wanted` has expired by the time the launcher's thread comes to it is not started at all,
    // and its `started` never runs.
    void start(std::string program, std::string request, std::weak_ptr<const void> wanted, Started started);

    // Kills the process, if it still runs, and reaps it.
    void dispose(std::shared_ptr<WorkerProcess> process);

private:
    void run();
    void handOver();

    struct Launch {
        std::string program;
        std::string request;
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
    std::deque<Launched> launched_;
    bool stopping_ = false;
    int handOverSignal_ = -1; // an event descriptor the launcher's thread writes to
    std::unique_ptr<QSocketNotifier> handOverNotifier_;
    std::thread thread_;
};
