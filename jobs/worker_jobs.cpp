#include "jobs/worker_jobs.h"

#include "jobs/output_watch.h"
#include "jobs/process_launcher.h"
#include "jobs/worker_process.h"
#include "picture/picture_worker_limits.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <vector>

// Why a job gave no answer: a worker that could not start, was ended at its time limit, answered
// too much or what could not be read. Warnings are on by default.
Q_LOGGING_CATEGORY(jobsLog, "pelmora.jobs", QtWarningMsg)

namespace {

class WorkerJob;

// The workers of one program: at most `limit` run at once; the other jobs wait, the newest first,
// since it stands for what the owner did last.
class WorkerPool final {
public:
    explicit WorkerPool(int limit) : limit_(limit) {}

    // Begins the job now when a worker's place is free, else once one is.
    void enter(WorkerJob* job);
    // A job that is still waiting was dropped.
    void leave(WorkerJob* job) { waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), job), waiting_.end()); }
    // A job that began has ended or was dropped: its place goes to the newest waiting job.
    void release();

private:
    int limit_;
    int running_ = 0;
    std::vector<WorkerJob*> waiting_; // the oldest first
};

} // namespace

struct WorkerJobs::Shared {
    explicit Shared(int workersAtOnce) : pictures(workersAtOnce), pages(workersAtOnce) {}

    ProcessLauncher launcher;
    WorkerPool pictures;
    WorkerPool pages;
    int running = 0; // jobs asked for and not yet delivered or dropped
    WorkerCannotStart cannotStart;
};

namespace {

// One worker run on the user-interface thread: begun when its pool has room, output read when
// the watch says it is there, the end awaited without blocking, the answer handed on once.
class WorkerJob final : public Job {
public:
    using Finished = std::function<void(std::optional<std::string> output, std::string failure)>;

    WorkerJob(std::shared_ptr<WorkerJobs::Shared> shared, WorkerPool& pool, QString program, std::string request,
              WorkerLimits limits, QString what, std::size_t maxOutput, std::chrono::milliseconds timeLimit,
              Finished finished)
        : shared_(std::move(shared)), pool_(pool), program_(std::move(program)), request_(std::move(request)),
          limits_(limits), what_(std::move(what)), maxOutput_(maxOutput), timeLimit_(timeLimit),
          finished_(std::move(finished))
    {
        ++shared_->running;
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { end("the worker ran past its time limit"); });
        pool_.enter(this);
        if (!began_)
            qCDebug(jobsLog).noquote() << what_ << "waits for a worker";
    }

    ~WorkerJob() override
    {
        if (!ended_)
            --shared_->running;
        if (!began_)
            pool_.leave(this);
        else if (!ended_)
            pool_.release();
        watch_.reset();
        shared_->launcher.dispose(std::move(process_));
    }

    // Hands the worker to the launcher; the time limit counts from here.
    void begin()
    {
        began_ = true;
        deadline_.start(timeLimit_);
        qCDebug(jobsLog).noquote() << what_ << "starts" << program_;
        // The launcher runs this on its own receiver, so it is there to take back a process
        // that came too late.
        ProcessLauncher* launcher = &shared_->launcher;
        launcher->start(program_.toStdString(), std::move(request_), limits_, alive_,
                        [this, alive = std::weak_ptr<bool>(alive_), launcher](std::shared_ptr<WorkerProcess> process,
                                                                              WorkerStartFailure failure) {
                            if (alive.expired())
                                launcher->dispose(std::move(process));
                            else
                                attach(std::move(process), std::move(failure));
                        });
    }

private:
    void attach(std::shared_ptr<WorkerProcess> process, WorkerStartFailure failure)
    {
        if (ended_) {
            shared_->launcher.dispose(std::move(process));
            return;
        }
        if (!process) {
            // Told from the event loop, before the job's own answer.
            QTimer::singleShot(0, qApp, [shared = std::weak_ptr<WorkerJobs::Shared>(shared_), failure] {
                if (const auto alive = shared.lock(); alive && alive->cannotStart)
                    alive->cannotStart(failure);
            });
            end("the worker could not be started: " + failure.program + ": " + failure.reason);
            return;
        }
        process_ = std::move(process);
        watch_ = std::make_unique<OutputWatch>(*process_, &deadline_, [this] { readOutput(); });
    }

    void readOutput()
    {
        switch (process_->readAvailable(output_, maxOutput_)) {
        case WorkerProcess::Read::Waiting: return;
        case WorkerProcess::Read::TooLong: end("the worker's answer was too long"); return;
        case WorkerProcess::Read::Ended:
            watch_->stop();
            awaitExit();
            return;
        }
    }

    // The worker closed its output; it ends a moment later.
    void awaitExit()
    {
        const std::optional<WorkerExit> exit = process_->reap(false);
        if (!exit) {
            QTimer::singleShot(2, &deadline_, [this] { awaitExit(); });
            return;
        }
        if (exit->exited && exit->status == 0)
            end({}, std::move(output_));
        else
            end(describeExit(*exit));
    }

    void end(std::string failure, std::optional<std::string> output = std::nullopt)
    {
        if (ended_)
            return;
        ended_ = true;
        --shared_->running;
        deadline_.stop();
        if (watch_)
            watch_->stop();
        if (process_)
            process_->kill(); // reaped when the job is dropped
        if (!output)
            qCWarning(jobsLog).noquote() << "no answer for" << what_ << "-" << QString::fromStdString(failure);
        pool_.release();
        // Handed on from the event loop, not from inside a signal of this job's own objects,
        // so that the receiver may drop the job; a job dropped before then delivers nothing.
        QTimer::singleShot(0, qApp, [alive = std::weak_ptr<bool>(alive_), finished = std::move(finished_),
                                     output = std::move(output), failure = std::move(failure)]() mutable {
            if (!alive.expired())
                finished(std::move(output), std::move(failure));
        });
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<WorkerJobs::Shared> shared_;
    WorkerPool& pool_;
    QString program_;
    std::string request_;
    WorkerLimits limits_;
    QString what_; // the address, for the log
    std::size_t maxOutput_;
    std::chrono::milliseconds timeLimit_;
    Finished finished_;
    std::shared_ptr<WorkerProcess> process_;
    std::unique_ptr<OutputWatch> watch_;
    QTimer deadline_; // also the context of every callback, so none outlives the job
    std::string output_;
    bool began_ = false;
    bool ended_ = false;
};

void WorkerPool::enter(WorkerJob* job)
{
    if (running_ < limit_) {
        ++running_;
        job->begin();
    } else {
        waiting_.push_back(job);
    }
}

void WorkerPool::release()
{
    --running_;
    if (waiting_.empty() || running_ >= limit_)
        return;
    WorkerJob* next = waiting_.back();
    waiting_.pop_back();
    ++running_;
    next->begin();
}

// Where the system holds a worker to limits from outside (Windows), the picture worker's are the
// ones it sets itself on Linux. The page worker has none there, and none here.
const WorkerLimits pictureWorkerLimits{std::chrono::seconds(pictureWorkerCpuSeconds), pictureWorkerAddressSpaceBytes};

template <typename Answer>
Answer failedAnswer(std::string failure)
{
    Answer answer;
    answer.outcome = JobOutcome::Failed;
    answer.failure = std::move(failure);
    return answer;
}

// A worker that ended well with an answer the window cannot take.
template <typename Answer>
Answer unusableAnswer(const QString& what, std::string failure)
{
    qCWarning(jobsLog).noquote() << "no answer for" << what << "-" << QString::fromStdString(failure);
    return failedAnswer<Answer>(std::move(failure));
}

} // namespace

WorkerJobs::WorkerJobs(QString pictureWorkerPath, QString pageWorkerPath, std::chrono::milliseconds timeLimit,
                       int workersAtOnce)
    : pictureWorkerPath_(std::move(pictureWorkerPath)), pageWorkerPath_(std::move(pageWorkerPath)), timeLimit_(timeLimit),
      shared_(std::make_shared<Shared>(workersAtOnce))
{
}

WorkerJobs::~WorkerJobs() = default;

int WorkerJobs::runningCount() const { return shared_->running; }

void WorkerJobs::whenWorkerCannotStart(WorkerCannotStart told) { shared_->cannotStart = std::move(told); }

std::unique_ptr<Job> WorkerJobs::startPicture(const PictureRequest& request, PictureDone done)
{
    const std::size_t renders = request.renders.size();
    const QString what = QString::fromStdString(request.address);
    return std::make_unique<WorkerJob>(
        shared_, shared_->pictures, pictureWorkerPath_, encode(request), pictureWorkerLimits, what,
        maxAnswerBytes(request), timeLimit_,
        [done = std::move(done), renders, what](std::optional<std::string> output, std::string failure) {
            if (!output)
                return done(failedAnswer<PictureAnswer>(std::move(failure)));
            std::optional<PictureAnswer> answer = decodePictureAnswer(*output);
            if (!answer)
                return done(unusableAnswer<PictureAnswer>(what, "the worker's answer could not be read"));
            if (answer->outcome == JobOutcome::Done && answer->renders.size() != renders)
                return done(unusableAnswer<PictureAnswer>(what, "the worker's answer has other pictures than asked for"));
            done(*answer);
        });
}

std::unique_ptr<Job> WorkerJobs::startPage(const PageRequest& request, PageDone done)
{
    const QString what = QString::fromLatin1(request.method == PageMethod::Post ? "POST " : "GET ") + QString::fromStdString(request.url);
    return std::make_unique<WorkerJob>(
        shared_, shared_->pages, pageWorkerPath_, encode(request), WorkerLimits{}, what, maxAnswerBytes(request),
        timeLimit_,
        [done = std::move(done), what](std::optional<std::string> output, std::string failure) {
            if (!output)
                return done(failedAnswer<PageAnswer>(std::move(failure)));
            std::optional<PageAnswer> answer = decodePageAnswer(*output);
            if (!answer)
                return done(unusableAnswer<PageAnswer>(what, "the worker's answer could not be read"));
            done(*answer);
        });
}
