#pragma once

#include "jobs/jobs.h"

#include <QString>

#include <chrono>

// Jobs run by the worker programs beside the program: pelmora-picture-worker for pictures,
// pelmora-worker for pages. A job asks for its worker and returns; the worker is started and,
// once done with, ended on a thread of its own; its answer is read as it comes, on the
// user-interface thread, never more of it than the request allows, and a worker still running
// at the time limit is ended.
//
// A picture worker answers before it writes the job's cache copies and is then left to write
// them, keeping its place and its time limit, also when its job is dropped. A later picture job
// that names one of the same copies ends it first (and ends a job with those copies that has
// not answered yet: it fails), and its worker starts only once that one has been reaped, so
// copies land in the order the jobs were asked for and a copy is never half written.
//
// Each of the two programs runs at most `workersAtOnce` workers at a time. A job asked for while
// they all run waits for one of them to end, the newest waiting job first; a job dropped while it
// waits is never started. The time limit counts from a job's start: waiting is no fault of its
// worker, and each worker it waits for ends within its own limit.
class WorkerJobs final : public Jobs {
public:
    WorkerJobs(QString pictureWorkerPath, QString pageWorkerPath,
               std::chrono::milliseconds timeLimit = std::chrono::seconds(30), int workersAtOnce = 4);
    ~WorkerJobs() override;

    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override;
    std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) override;
    void whenWorkerCannotStart(WorkerCannotStart told) override;

    void deleteCacheCopies(std::vector<std::string> paths) override;

    // Jobs asked for and not yet delivered or dropped, waiting ones among them.
    int runningCount() const;
    // Picture workers that answered and still write their cache copies.
    int writingCount() const;

    struct Shared; // what the jobs share with one another and may keep beyond this object

private:
    QString pictureWorkerPath_;
    QString pageWorkerPath_;
    std::chrono::milliseconds timeLimit_;
    std::shared_ptr<Shared> shared_;
};
