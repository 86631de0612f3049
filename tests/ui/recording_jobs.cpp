/*
 * Fakes the jobs service inside this process. Each start call records the request and a log entry,
 * then start() keeps the job's answer as a Started entry, indexed in start order. Unless
 * holdAnswers is set, a zero-delay timer delivers that answer from the event loop; otherwise
 * deliver or settle does. Dropping the returned job marks its entry, so it is never answered.
 */
#include "tests/ui/recording_jobs.h"

#include "picture/picture_job.h"

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

// The handle given to the caller: destroying it sets the shared flag that makes deliver skip the
// job and pendingCount stop counting it.
class RecordedJob final : public Job {
public:
    explicit RecordedJob(std::shared_ptr<bool> dropped) : dropped_(std::move(dropped)) {}
    ~RecordedJob() override { *dropped_ = true; }

private:
    std::shared_ptr<bool> dropped_;
};

} // namespace

std::unique_ptr<Job> RecordingJobs::startPicture(const PictureRequest& request, PictureDone done)
{
    requests.push_back(request);
    log.append("picture " + QString::fromStdString(request.address));
    if (onStart)
        onStart(log.last());
    if (workersCannotStart)
        return start(notStarted([done = std::move(done)](std::string failure) {
            PictureAnswer answer;
            answer.failure = std::move(failure);
            done(answer);
        }));
    return start([this, request, done = std::move(done)] {
        const QString address = QString::fromStdString(request.address);
        std::optional<std::string> downloaded;
        if (served.contains(address))
            downloaded = served.value(address).toStdString();
        // As the worker does, but with the copies written before the answer, so that a test
        // finds them once the answer is in.
        ::deleteCacheCopies(request);
        PictureJob job(request, downloaded);
        job.writeCacheCopies();
        done(job.answer());
    });
}

void RecordingJobs::deleteCacheCopies(std::vector<std::string> paths)
{
    for (const std::string& path : paths) {
        std::error_code ignored;
        // Removal errors are ignored, so a path with no copy on disk still lands in deletedCopies.
        std::filesystem::remove(cacheCopyPath({PictureFormat::Gif, path}), ignored);
        deletedCopies.push_back(path);
    }
}

std::unique_ptr<Job> RecordingJobs::startPage(const PageRequest& request, PageDone done)
{
    pageRequests.push_back(request);
    log.append((request.method == PageMethod::Post ? "POST " : "GET ") + QString::fromStdString(request.url));
    if (onStart)
        onStart(log.last());
    if (workersCannotStart)
        return start(notStarted([done = std::move(done)](std::string failure) {
            PageAnswer answer;
            answer.failure = std::move(failure);
            done(answer);
        }));
    return start([this, request, done = std::move(done)] {
        const QString address = QString::fromStdString(request.url);
        PageAnswer answer;
        if (servedPages.contains(address)) {
            answer.outcome = JobOutcome::Done;
            answer.text = servedPages.value(address);
        } else {
            answer.failure = "not served";
        }
        done(answer);
    });
}

std::unique_ptr<Job> RecordingJobs::start(std::function<void()> answer)
{
    auto started = std::make_shared<Started>();
    started->answer = std::move(answer);
    started_.push_back(started);
    const std::size_t index = started_.size() - 1;
    if (!holdAnswers)
        QTimer::singleShot(0, qApp, [this, alive = std::weak_ptr<bool>(alive_), index] {
            if (!alive.expired())
                deliver(index);
        });
    return std::make_unique<RecordedJob>(started->dropped);
}

std::function<void()> RecordingJobs::notStarted(std::function<void(std::string failure)> fail) const
{
    // The failure is copied now, so later changes to workersCannotStart leave this job's answer as
    // it was.
    return [this, failure = *workersCannotStart, fail = std::move(fail)] {
        if (cannotStart_)
            cannotStart_(failure);
        fail("the worker could not be started: " + failure.reason);
    };
}

QStringList RecordingJobs::downloads() const
{
    QStringList addresses;
    for (const PictureRequest& request : requests)
        addresses.append(QString::fromStdString(request.address));
    return addresses;
}

int RecordingJobs::pendingCount() const
{
    int pending = 0;
    for (const auto& started : started_)
        pending += !started->answered && !*started->dropped;
    return pending;
}

void RecordingJobs::deliver(std::size_t index)
{
    const std::shared_ptr<Started> started = started_.at(index);
    if (started->answered || *started->dropped)
        return;
    // Marked before the answer runs, so a deliver reached from inside it returns early instead of
    // answering twice.
    started->answered = true;
    started->answer();
}

void RecordingJobs::settle()
{
    while (pendingCount() > 0) {
        if (holdAnswers) {
            // Each pass delivers every held job, including jobs started by answers in an earlier
            // pass; unheld jobs answer through their timers in processEvents.
            for (std::size_t i = 0; i < started_.size(); ++i)
                deliver(i);
        }
        QCoreApplication::processEvents();
    }
    // A final pass runs the events posted by the last answers.
    QCoreApplication::processEvents();
}
