#pragma once

#include "jobs/jobs.h"
#include "ui/picture_box.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <vector>

class EditBox;

// Fetches the pictures the preview boxes show, through picture jobs, without ever waiting for
// one: a load starts its job and returns, the boxes show a loading cue, and the answer is shown
// when it arrives. A picture is downloaded once per load, however many boxes show it, and the
// window never decodes it: the picture worker hands over pixels of the box's size.
//
// A result is applied only while nothing newer has taken its place: a box shows what the last
// step that wrote it asked for (see PictureBox), a load for an address field is shown only while
// the field still holds that address, and a poster size only while nobody wrote the size fields
// since. A newer load for the same field replaces the older one.
//
// A load that replaces one of its field still under way waits until `fieldTurn` after that one's
// job started, and a newer load of the field takes its place before it starts: a flood of pastes
// starts a handful of workers, not one a paste, while a change after the last picture arrived
// starts its job at once.
class PictureLoader final {
public:
    static constexpr std::chrono::milliseconds fieldTurn{250};

    PictureLoader(Jobs& jobs, QString cacheDirectory);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Where a cache file goes: the per-user cache folder, with a dot in front of the name.
    QString cacheFilePath(const QString& fileName) const;

    // Shows the picture at the address of `field` in the boxes, as it downloads; an address
    // ending in ".png" also gets its GIF copy in the cache file, written after the picture is
    // shown. An empty address shows nothing, at once.
    void loadPreview(EditBox* field, const QString& address, const QString& cacheFileName,
                     const std::vector<PictureBox*>& boxes);

    // The first poster, from one download: its pixel size (that of the decoded picture, which its
    // JPEG cache copy takes) written into the height field and then the width field, then the
    // preview in the boxes, as loadPreview shows it. The JPEG copy is written after; an empty
    // address deletes it. Only a picture that loaded writes the sizes: an empty address or a
    // picture that did not load leaves what the owner typed. `answered` hears whether it loaded,
    // while the field still holds the address.
    void loadFirstPoster(EditBox* field, const QString& address, EditBox* heightField, EditBox* widthField,
                         const std::vector<PictureBox*>& boxes, std::function<void(bool loaded)> answered = {});

    // A picture downloaded afresh and shown in the boxes.
    void showDownloaded(const QString& address, const std::vector<PictureBox*>& boxes);

    // Loads started and not yet shown or dropped, those waiting for their turn among them.
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Target {
        QPointer<PictureBox> box;
        PictureBox::Ticket ticket;
        std::size_t render; // index into the request's renders
    };
    struct SizeTarget {
        QPointer<EditBox> height;
        QPointer<EditBox> width;
        quint64 heightRevision;
        quint64 widthRevision;
    };
    struct Pending {
        quint64 id;
        bool hasField;
        QPointer<EditBox> field; // the field the address came from, if any
        QString fieldText;
        PictureRequest request;
        std::vector<Target> targets;
        std::optional<SizeTarget> size;
        std::function<void(bool loaded)> answered;
        std::unique_ptr<Job> job;
        std::chrono::steady_clock::time_point turn; // when its job started, or is to start
    };

    void start(EditBox* field, PictureRequest request, const std::vector<PictureBox*>& boxes,
               std::optional<SizeTarget> size, std::function<void(bool loaded)> answered = {});
    // Starts the load's job, now or at its field's turn.
    void startJob(quint64 id);
    void finish(quint64 id, const PictureAnswer& answer);
    bool stillWanted(const Pending& pending) const;
    bool sizeStillWanted(const Pending& pending) const;
    // Ends the loads whose results could no longer be shown anywhere.
    void dropUnwanted();
    void dropLoadsOf(EditBox* field);
    std::string cacheFileName(const QString& fileName) const;

    Jobs& jobs_;
    QString cacheDirectory_;
    quint64 nextId_ = 1;
    std::list<Pending> pending_;
    QObject turns_; // the context of the loads' turns, which end with the loader
};
