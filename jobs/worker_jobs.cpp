#include "jobs/worker_jobs.h"

#include "jobs/output_watch.h"
#include "jobs/process_launcher.h"
#include "jobs/worker_process.h"
#include "picture/picture_worker_limits.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <list>
#include <system_error>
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

// A picture worker that answered and was let go by its job while it still writes its cache
// copies. It keeps its place among the workers until it ends.
struct CopyWriter {
    std::shared_ptr<WorkerProcess> process;
    std::vector<std::string> copies;
    std::chrono::steady_clock::time_point deadline;
    WorkerPool* pool;
};

bool shareACopy(const std::vector<std::string>& some, const std::vector<std::string>& others)
{
    return std::any_of(some.begin(), some.end(), [&](const std::string& path) {
        return std::find(others.begin(), others.end(), path) != others.end();
    });
}

} // namespace

struct WorkerJobs::Shared {
    explicit Shared(int workersAtOnce) : pictures(workersAtOnce), pages(workersAtOnce)
    {
        writerWatch.setInterval(5);
        QObject::connect(&writerWatch, &QTimer::timeout, &writerWatch, [this] { watchWriters(); });
    }

    // Ends every picture worker that writes, or may yet write, one of the copies: through the
    // launcher, whose thread reaps each before it starts any worker asked for later, so an
    // older picture never lands on a copy after a newer job's worker has started.
    void endWritersOf(const std::vector<std::string>& copies, const WorkerJob* except);
    // Watches the workers let go while they write their copies.
    void keepWriting(CopyWriter writer);
    void watchWriters();

    ProcessLauncher launcher;
    WorkerPool pictures;
    WorkerPool pages;
    int running = 0; // jobs asked for and not yet delivered or dropped
    int writing = 0; // picture workers that answered and still write their copies
    WorkerCannotStart cannotStart;
    std::vector<WorkerJob*> pictureJobs; // live, for endWritersOf
    std::list<CopyWriter> writers;
    QTimer writerWatch;
};

namespace {

// One worker run on the user-interface thread: begun when its pool has room, output read when
// the watch says it is there, the end awaited without blocking, the answer handed on once.
//
// A picture worker answers before it writes its cache copies: once its output ends with a
// whole answer, the answer is handed on at once and the worker goes on, keeping its place among
// the workers and its time limit, until it ends. Dropping the job then leaves it to finish.
class WorkerJob final : public Job {
public:
    using Finished = std::function<void(std::optional<std::string> output, std::string failure)>;
    // True when the output is a whole answer; empty for a worker that answers as it ends.
    using Answered = std::function<bool(const std::string& output)>;

    WorkerJob(std::shared_ptr<WorkerJobs::Shared> shared, WorkerPool& pool, QString program, std::string request,
              WorkerLimits limits, QString what, std::size_t maxOutput, std::chrono::milliseconds timeLimit,
              Finished finished, std::vector<std::string> copies = {}, Answered answered = {})
        : shared_(std::move(shared)), pool_(pool), program_(std::move(program)), request_(std::move(request)),
          limits_(limits), what_(std::move(what)), maxOutput_(maxOutput), timeLimit_(timeLimit),
          finished_(std::move(finished)), copies_(std::move(copies)), isAnswer_(std::move(answered))
    {
        ++shared_->running;
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] {
            if (answered_)
                endWriting(); // the copies it has not written by now are given up
            else
                end("the worker ran past its time limit");
        });
        if (isAnswer_) {
            shared_->endWritersOf(copies_, this);
            shared_->pictureJobs.push_back(this);
        }
        pool_.enter(this);
        if (!began_)
            qCDebug(jobsLog).noquote() << what_ << "waits for a worker";
    }

    ~WorkerJob() override
    {
        if (!ended_)
            --shared_->running;
        std::erase(shared_->pictureJobs, this);
        watch_.reset();
        if (!began_) {
            pool_.leave(this);
        } else if (answered_ && !released_ && process_) {
            // Still writing its copies: it goes on by itself.
            --shared_->writing;
            shared_->keepWriting({std::move(process_), copies_, startedAt_ + timeLimit_, &pool_});
            return;
        } else if (!released_) {
            release();
        }
        shared_->launcher.dispose(std::move(process_));
    }

    const std::vector<std::string>& copies() const { return copies_; }

    // A newer job names one of this job's copies: the worker is ended, reaped before that job's
    // worker starts, and a job still waiting for its answer fails.
    void giveUpCopies()
    {
        watch_.reset();
        shared_->launcher.dispose(std::move(process_));
        if (answered_)
            endWriting();
        else
            end("a newer job took over its cache copies");
    }

    // Hands the worker to the launcher; the time limit counts from here.
    void begin()
    {
        began_ = true;
        startedAt_ = std::chrono::steady_clock::now();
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
            if (isAnswer_ && isAnswer_(output_))
                answer();
            awaitExit();
            return;
        }
    }

    // The worker closed its output; it ends a moment later, or once it has written its copies.
    void awaitExit()
    {
        if (!process_)
            return;
        const std::optional<WorkerExit> exit = process_->reap(false);
        if (!exit) {
            QTimer::singleShot(answered_ ? 5 : 2, &deadline_, [this] { awaitExit(); });
            return;
        }
        if (answered_)
            endWriting();
        else if (exit->exited && exit->status == 0)
            end({}, std::move(output_));
        else
            end(describeExit(*exit));
    }

    // The whole answer is there: handed on now, while the worker writes its copies.
    void answer()
    {
        answered_ = true;
        ++shared_->writing;
        deliver({}, std::move(output_));
    }

    // The worker that answered has ended, or is ended: its place goes to the next job.
    void endWriting()
    {
        if (released_)
            return;
        --shared_->writing;
        deadline_.stop();
        if (process_)
            process_->kill(); // reaped when the job is dropped
        release();
    }

    void release()
    {
        released_ = true;
        pool_.release();
    }

    void end(std::string failure, std::optional<std::string> output = std::nullopt)
    {
        if (ended_)
            return;
        deadline_.stop();
        if (process_)
            process_->kill(); // reaped when the job is dropped
        if (!output)
            qCWarning(jobsLog).noquote() << "no answer for" << what_ << "-" << QString::fromStdString(failure);
        if (!began_) {
            pool_.leave(this); // a job ended while it waits never starts
            released_ = true;
        } else if (!released_) {
            release();
        }
        deliver(std::move(failure), std::move(output));
    }

    void deliver(std::string failure, std::optional<std::string> output)
    {
        ended_ = true;
        --shared_->running;
        if (watch_)
            watch_->stop();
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
    std::vector<std::string> copies_; // the paths of a picture job's cache copies
    Answered isAnswer_;
    std::chrono::steady_clock::time_point startedAt_;
    bool began_ = false;
    bool ended_ = false;    // the answer or the failure is on its way
    bool answered_ = false; // the answer came before the worker's end
    bool released_ = false; // the worker's place went to the next job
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

} // namespace

void WorkerJobs::Shared::endWritersOf(const std::vector<std::string>& copies, const WorkerJob* except)
{
    if (copies.empty())
        return;
    for (auto writer = writers.begin(); writer != writers.end();) {
        if (!shareACopy(copies, writer->copies)) {
            ++writer;
            continue;
        }
        launcher.dispose(std::move(writer->process));
        WorkerPool* pool = writer->pool;
        writer = writers.erase(writer);
        pool->release();
    }
    const std::vector<WorkerJob*> jobs = pictureJobs;
    for (WorkerJob* job : jobs)
        if (job != except && shareACopy(copies, job->copies()))
            job->giveUpCopies();
}

void WorkerJobs::Shared::keepWriting(CopyWriter writer)
{
    writers.push_back(std::move(writer));
    if (!writerWatch.isActive())
        writerWatch.start();
}

void WorkerJobs::Shared::watchWriters()
{
    const auto now = std::chrono::steady_clock::now();
    for (auto writer = writers.begin(); writer != writers.end();) {
        const bool ended = writer->process->reap(false).has_value();
        if (!ended && now < writer->deadline) {
            ++writer;
            continue;
        }
        if (!ended)
            launcher.dispose(std::move(writer->process)); // past its time: the rest is given up
        WorkerPool* pool = writer->pool;
        writer = writers.erase(writer);
        pool->release();
    }
    if (writers.empty())
        writerWatch.stop();
}

namespace {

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

int WorkerJobs::writingCount() const { return shared_->writing + static_cast<int>(shared_->writers.size()); }

void WorkerJobs::deleteCacheCopies(std::vector<std::string> paths)
{
    shared_->endWritersOf(paths, nullptr);
    shared_->launcher.afterEndings([paths = std::move(paths)] {
        for (const std::string& path : paths) {
            std::error_code ignored;
            std::filesystem::remove(cacheCopyPath({PictureFormat::Gif, path}), ignored);
        }
    });
}

void WorkerJobs::whenWorkerCannotStart(WorkerCannotStart told) { shared_->cannotStart = std::move(told); }

std::unique_ptr<Job> WorkerJobs::startPicture(const PictureRequest& request, PictureDone done)
{
    const std::size_t renders = request.renders.size();
    const QString what = QString::fromStdString(request.address);
    std::vector<std::string> copies;
    for (const CacheCopy& copy : request.cacheCopies)
        copies.push_back(copy.path);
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
        },
        std::move(copies), [](const std::string& output) { return decodePictureAnswer(output).has_value(); });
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
