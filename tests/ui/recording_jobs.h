#pragma once

#include "jobs/jobs.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Jobs answered in this process: pictures with the picture worker's own code from a table of
// downloads, pages from a table of page texts. An address that is not in its table fails, so no
// test looks up a real host. Answers come from the event loop, as the real jobs' do, or, with
// `holdAnswers`, when the test delivers them, in any order it likes.
class RecordingJobs final : public Jobs {
public:
    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override;
    std::unique_ptr<Job> startPage(const PageRequest& request, PageDone done) override;
    void whenWorkerCannotStart(WorkerCannotStart told) override { cannotStart_ = std::move(told); }
    // Deletes them at once and notes them in `deletedCopies`.
    void deleteCacheCopies(std::vector<std::string> paths) override;

    QHash<QString, QByteArray> served;
    QHash<QString, std::string> servedPages; // by address, the page as GBK text
    bool holdAnswers = false;
    // When set, no worker starts: each job tells so, then answers Failed.
    std::optional<WorkerStartFailure> workersCannotStart;

    // Every picture job started, in order, and the addresses they download; every page job.
    std::vector<PictureRequest> requests;
    QStringList downloads() const;
    std::vector<PageRequest> pageRequests;
    std::vector<std::string> deletedCopies;
    // Every job started, in order: "picture ADDRESS", "GET ADDRESS" or "POST ADDRESS".
    QStringList log;
    // Called as each job starts, with its log entry.
    std::function<void(const QString& entry)> onStart;

    // Jobs started and neither answered nor dropped.
    int pendingCount() const;
    // Answers job `index` now, unless it was answered or dropped.
    void deliver(std::size_t index);
    // Handles events until every job started has been answered or dropped.
    void settle();

private:
    struct Started {
        std::function<void()> answer;
        std::shared_ptr<bool> dropped = std::make_shared<bool>(false);
        bool answered = false;
    };
    std::unique_ptr<Job> start(std::function<void()> answer);
    // The answer of a job whose worker did not start, when none does.
    std::function<void()> notStarted(std::function<void(std::string failure)> fail) const;

    std::vector<std::shared_ptr<Started>> started_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    WorkerCannotStart cannotStart_;
};
