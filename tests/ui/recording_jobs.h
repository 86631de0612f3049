#pragma once

#include "ui/jobs.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Picture jobs answered in this process, with the picture worker's own code, from a table of
// downloads: an address that is not in the table fails to download, so no test looks up a real
// host. Answers come from the event loop, as the real jobs' do, or, with `holdAnswers`, when the
// test delivers them, in any order it likes.
class RecordingJobs final : public Jobs {
public:
    std::unique_ptr<Job> startPicture(const PictureRequest& request, PictureDone done) override;

    QHash<QString, QByteArray> served;
    bool holdAnswers = false;

    // Every job started, in order, and the addresses they download.
    std::vector<PictureRequest> requests;
    QStringList downloads() const;

    // Jobs started and neither answered nor dropped.
    int pendingCount() const;
    // Answers job `index` now, unless it was answered or dropped.
    void deliver(std::size_t index);
    // Handles events until every job started has been answered or dropped.
    void settle();

private:
    struct Started {
        PictureRequest request;
        PictureDone done;
        std::shared_ptr<bool> dropped = std::make_shared<bool>(false);
        bool answered = false;
    };
    std::vector<std::shared_ptr<Started>> started_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
