#pragma once

#include "jobs/jobs.h"

#include <QString>

#include <chrono>

class ProcessLauncher;

// Jobs run by the worker programs beside the program: pelmora-picture-worker for pictures,
// pelmora-worker for pages. A
// job asks for its worker and returns; the worker is started and, once done with, ended on a
// thread of its own; its answer is read as it comes, on the user-interface thread, never more
// of it than the request allows, and a worker still running at the time limit is ended.
class WorkerJobs final : public Jobs {
public:
    WorkerJobs(QString pictureWorkerPath, QString pageWorkerPath,
               std::chrono::milliseconds timeLimit = std::chrono::seconds(30));
    ~WorkerJobs() override;

    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override;
    std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) override;

    // Jobs started and not yet delivered or dropped.
    int runningCount() const { return *running_; }

private:
    QString pictureWorkerPath_;
    QString pageWorkerPath_;
    std::chrono::milliseconds timeLimit_;
    std::shared_ptr<int> running_;
    std::shared_ptr<ProcessLauncher> launcher_;
};
