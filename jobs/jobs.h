#pragma once

#include "jobs/worker_protocol.h"
#include "jobs/worker_start_failure.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A job under way. Dropping it ends the job: its worker is stopped, or never started when it was
// still waiting for its turn, and its answer never delivered.
class Job {
public:
    virtual ~Job() = default;
};

// The work the window hands to the worker programs: page fetches, and picture downloads with
// their conversions. Starting a job returns at once; its answer is delivered later on the
// user-interface thread, by a call of `done`, unless the job was dropped first. A job that fails
// in any way (no worker, a crash, a limit, past its time) is delivered as a Failed answer. The
// program uses WorkerJobs; tests use a recording implementation.
class Jobs {
public:
    using PictureDone = std::function<void(const PictureAnswer&)>;
    using PageDone = std::function<void(const PageAnswer&)>;
    using WorkerCannotStart = std::function<void(const WorkerStartFailure&)>;

    virtual ~Jobs() = default;

    virtual std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) = 0;
    virtual std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) = 0;

    // Deletes the cache copies at these paths (as CacheCopy::path holds them) without waiting:
    // after every picture job that may still write one of them has been ended.
    virtual void deleteCacheCopies(std::vector<std::string> paths) = 0;

    // Who is told, on the user-interface thread from the event loop, each time a worker program
    // cannot be started; the job's Failed answer follows. Empty: nobody.
    virtual void whenWorkerCannotStart(WorkerCannotStart told) = 0;
};
