#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Runs one job in the worker program (pelmora-worker) and collects what it writes.
//
// The desktop program keeps the network stack out of its own process: libcurl and its TLS and
// directory libraries would more than double the window's resident memory, and a fault in them
// on a hostile answer ends the worker, not the window with the user's input.
class WorkerClient {
public:
    explicit WorkerClient(std::string workerPath, std::chrono::milliseconds limit = std::chrono::seconds(30))
        : workerPath_(std::move(workerPath)), limit_(limit)
    {
    }

    // A job under way; the worker runs while the caller goes on.
    class Job {
    public:
        Job() = default;
        Job(Job&& other) noexcept;
        Job& operator=(Job&& other) noexcept;
        ~Job(); // a job never finished is ended
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        // Waits for the worker: its standard output when it ends with status 0; nothing when it
        // could not be started, failed, or ran past the limit (it is then killed).
        std::optional<std::string> finish();

    private:
        friend class WorkerClient;
        void abandon(); // ends a worker still running and reaps it
        int pid_ = -1;
        int output_ = -1;
        std::chrono::steady_clock::time_point deadline_;
    };

    Job start(const std::vector<std::string>& arguments) const;

    // start, then finish. Safe from any thread.
    std::optional<std::string> run(const std::vector<std::string>& arguments) const { return start(arguments).finish(); }

private:
    std::string workerPath_;
    std::chrono::milliseconds limit_;
};
