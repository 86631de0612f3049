#pragma once

#include <QObject>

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
class ProcessLauncher final {
public:
    ProcessLauncher();
    ~ProcessLauncher(); // finishes what is queued, then ends its thread

    using Started = std::function<void(std::shared_ptr<WorkerProcess> process)>;
    // Starts the program with the request; `started` runs later on the thread that made the
    // launcher, with nothing when the program could not be started.
    void start(std::string program, std::string request, Started started);

    // Kills the process, if it still runs, and reaps it.
    void dispose(std::shared_ptr<WorkerProcess> process);

private:
    void run();

    QObject receiver_; // lives on the launcher's creating thread, where `started` runs
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread thread_;
};
