#include "jobs/worker_jobs.h"

#include "jobs/process_launcher.h"
#include "jobs/worker_process.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

namespace {

// One worker run on the user-interface thread: output read when the notifier says it is
// there, the end awaited without blocking, the answer handed on once.
class WorkerJob final : public Job {
public:
    using Finished = std::function<void(std::optional<std::string> output, std::string failure)>;

    WorkerJob(const QString& program, std::string request, std::size_t maxOutput, std::chrono::milliseconds timeLimit,
              std::shared_ptr<int> running, std::shared_ptr<ProcessLauncher> launcher, Finished finished)
        : running_(std::move(running)), launcher_(std::move(launcher)), finished_(std::move(finished)),
          maxOutput_(maxOutput)
    {
        ++*running_;
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { end("the worker ran past its time limit"); });
        deadline_.start(timeLimit);
        // The launcher runs this on its own receiver, so it is there to take back a process
        // that came too late.
        launcher_->start(program.toStdString(), std::move(request),
                         [this, alive = std::weak_ptr<bool>(alive_), launcher = launcher_.get()](
                             std::shared_ptr<WorkerProcess> process) {
                             if (alive.expired())
                                 launcher->dispose(std::move(process));
                             else
                                 attach(std::move(process));
                         });
    }

    ~WorkerJob() override
    {
        if (!ended_)
            --*running_;
        notifier_.reset();
        launcher_->dispose(std::move(process_));
    }

private:
    void attach(std::shared_ptr<WorkerProcess> process)
    {
        if (ended_) {
            launcher_->dispose(std::move(process));
            return;
        }
        if (!process) {
            end("the worker could not be started");
            return;
        }
        process_ = std::move(process);
        notifier_ = std::make_unique<QSocketNotifier>(process_->outputDescriptor(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &deadline_, [this] { readOutput(); });
    }

    void readOutput()
    {
        switch (process_->readAvailable(output_, maxOutput_)) {
        case WorkerProcess::Read::Waiting: return;
        case WorkerProcess::Read::TooLong: end("the worker's answer was too long"); return;
        case WorkerProcess::Read::Ended:
            notifier_->setEnabled(false);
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
        --*running_;
        deadline_.stop();
        if (notifier_)
            notifier_->setEnabled(false);
        if (process_)
            process_->kill(); // reaped when the job is dropped
        // Handed on from the event loop, not from inside a signal of this job's own objects,
        // so that the receiver may drop the job; a job dropped before then delivers nothing.
        QTimer::singleShot(0, qApp, [alive = std::weak_ptr<bool>(alive_), finished = std::move(finished_),
                                     output = std::move(output), failure = std::move(failure)]() mutable {
            if (!alive.expired())
                finished(std::move(output), std::move(failure));
        });
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<int> running_;
    std::shared_ptr<ProcessLauncher> launcher_;
    Finished finished_;
    std::size_t maxOutput_;
    std::shared_ptr<WorkerProcess> process_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer deadline_; // also the context of every callback, so none outlives the job
    std::string output_;
    bool ended_ = false;
};

template <typename Answer>
Answer failedAnswer(std::string failure)
{
    Answer answer;
    answer.outcome = JobOutcome::Failed;
    answer.failure = std::move(failure);
    return answer;
}

} // namespace

WorkerJobs::WorkerJobs(QString pictureWorkerPath, QString pageWorkerPath, std::chrono::milliseconds timeLimit)
    : pictureWorkerPath_(std::move(pictureWorkerPath)), pageWorkerPath_(std::move(pageWorkerPath)), timeLimit_(timeLimit), running_(std::make_shared<int>(0)),
      launcher_(std::make_shared<ProcessLauncher>())
{
}

WorkerJobs::~WorkerJobs() = default;

std::unique_ptr<Job> WorkerJobs::startPicture(const PictureRequest& request, PictureDone done)
{
    const std::size_t renders = request.renders.size();
    return std::make_unique<WorkerJob>(
        pictureWorkerPath_, encode(request), maxAnswerBytes(request), timeLimit_, running_, launcher_,
        [done = std::move(done), renders](std::optional<std::string> output, std::string failure) {
            if (!output)
                return done(failedAnswer<PictureAnswer>(std::move(failure)));
            std::optional<PictureAnswer> answer = decodePictureAnswer(*output);
            if (!answer)
                return done(failedAnswer<PictureAnswer>("the worker's answer could not be read"));
            if (answer->outcome == JobOutcome::Done && answer->renders.size() != renders)
                return done(failedAnswer<PictureAnswer>("the worker's answer has other pictures than asked for"));
            done(*answer);
        });
}

std::unique_ptr<Job> WorkerJobs::startPage(const PageRequest& request, PageDone done)
{
    return std::make_unique<WorkerJob>(
        pageWorkerPath_, encode(request), maxAnswerBytes(request), timeLimit_, running_, launcher_,
        [done = std::move(done)](std::optional<std::string> output, std::string failure) {
            if (!output)
                return done(failedAnswer<PageAnswer>(std::move(failure)));
            std::optional<PageAnswer> answer = decodePageAnswer(*output);
            if (!answer)
                return done(failedAnswer<PageAnswer>("the worker's answer could not be read"));
            done(*answer);
        });
}
