/*
 * Turns picture loads for fields and boxes into jobs and routes the answers back. start builds one
 * request with one render per distinct box size and gives every box a ticket. It skips a load that
 * is already under way, spaces the loads of one field by fieldTurn, and keeps the load in pending_
 * under an id. finish takes the load out, writes a measured size into the height and width fields
 * if neither has changed since, then hands each box its render or an empty picture. When the
 * field's text has changed, the boxes only end their cue and keep what they showed.
 */
#include "ui/picture_loader.h"

#include "ui/edit_box.h"
#include "ui/log_categories.h"

#include <QDir>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// The match is case-sensitive, so an address ending in ".PNG" gets no GIF copy.
bool isPngAddress(const QString& address) { return address.endsWith(QLatin1String(".png")); }

QImage imageOf(const Pixels& pixels)
{
    // Expects rgba to hold width*height*4 bytes; for a 3x2 picture rowBytes is 12, and rows are
    // read from offsets 0 and 12.
    QImage image(static_cast<int>(pixels.size.width), static_cast<int>(pixels.size.height), QImage::Format_RGBA8888);
    const auto rowBytes = static_cast<std::size_t>(pixels.size.width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}

} // namespace

PictureLoader::PictureLoader(Jobs& jobs, QString cacheDirectory) : jobs_(jobs), cacheDirectory_(std::move(cacheDirectory))
{
    // mkpath also creates missing parents, and an existing directory is accepted.
    QDir().mkpath(cacheDirectory_);
}

PictureLoader::~PictureLoader() = default;

QString PictureLoader::cacheFilePath(const QString& fileName) const
{
    // A dot is put before the name, so "1tu.jpg" becomes ".1tu.jpg" inside the cache directory.
    return QDir(cacheDirectory_).filePath(QLatin1Char('.') + fileName);
}

std::string PictureLoader::cacheFileName(const QString& fileName) const
{
    // UTF-8, which the worker reads as UTF-8 on every system (cacheCopyPath); on Linux the same
    // bytes QFile::encodeName gives, on Windows not its ANSI code page.
    return cacheFilePath(fileName).toStdString();
}

void PictureLoader::loadPreview(EditBox* field, const QString& address, const QString& cacheFileName,
                                const std::vector<PictureBox*>& boxes)
{
    if (address.isEmpty()) {
        // Nothing to download: the boxes are emptied at once.
        dropLoadsOf(field);
        for (PictureBox* box : boxes)
            box->setPicture({});
        return;
    }
    PictureRequest request;
    request.address = address.toStdString();
    // Only a PNG address asks for a GIF cache copy under the given name; other addresses get no
    // cache copy.
    if (isPngAddress(address))
        request.cacheCopies.push_back({PictureFormat::Gif, this->cacheFileName(cacheFileName)});
    start(field, std::move(request), boxes, std::nullopt);
}

void PictureLoader::loadFirstPoster(EditBox* field, const QString& address, EditBox* heightField, EditBox* widthField,
                                    const std::vector<PictureBox*>& boxes, std::function<void(bool loaded)> answered)
{
    if (address.isEmpty()) {
        dropLoadsOf(field);
        // An emptied first poster also deletes its cached JPEG copy, besides blanking the boxes.
        jobs_.deleteCacheCopies({cacheFileName(QStringLiteral("1tu.jpg"))});
        for (PictureBox* box : boxes)
            box->setPicture({});
        return;
    }
    PictureRequest request;
    request.address = address.toStdString();
    request.cacheCopies.push_back({PictureFormat::Jpeg, cacheFileName(QStringLiteral("1tu.jpg"))});
    // Index 0 is the JPEG copy pushed just above.
    request.measuredCopy = 0;
    if (isPngAddress(address))
        request.cacheCopies.push_back({PictureFormat::Gif, cacheFileName(QStringLiteral("tu1.gif"))});
    // The two revisions are recorded now, so sizeStillWanted can tell whether either field was
    // edited before the answer arrives.
    start(field, std::move(request), boxes,
          SizeTarget{heightField, widthField, heightField->revision(), widthField->revision()}, std::move(answered));
}

void PictureLoader::showDownloaded(const QString& address, const std::vector<PictureBox*>& boxes)
{
    if (address.isEmpty()) {
        for (PictureBox* box : boxes)
            box->setPicture({});
        return;
    }
    PictureRequest request;
    request.address = address.toStdString();
    // Without a field there is no duplicate check and no spacing, dropLoadsOf never removes the
    // load, and stillWanted always holds.
    start(nullptr, std::move(request), boxes, std::nullopt);
}

void PictureLoader::start(EditBox* field, PictureRequest request, const std::vector<PictureBox*>& boxes,
                          std::optional<SizeTarget> size, std::function<void(bool loaded)> answered)
{
    // One render a size, shared by the boxes of that size.
    std::vector<std::size_t> renderOfBox;
    // Boxes of 100x50, 200x80 and 100x50 give renders [100x50, 200x80] and renderOfBox [0, 1, 0];
    // the index is taken before push_back, so a new size gets the old end.
    for (PictureBox* box : boxes) {
        const QSize wanted = box->fetchSize();
        const PictureSize renderSize{static_cast<std::uint32_t>(wanted.width()), static_cast<std::uint32_t>(wanted.height())};
        const auto found = std::find(request.renders.begin(), request.renders.end(), renderSize);
        renderOfBox.push_back(static_cast<std::size_t>(found - request.renders.begin()));
        if (found == request.renders.end())
            request.renders.push_back(renderSize);
    }

    // The same load for the same field and boxes, under way and still wanted, is not started
    // again: a style button that shows the arrow its own change handling is already fetching.
    if (field != nullptr && !size) {
        // A load with a size target is never treated as a duplicate; the boxes must match in
        // order, and each must still hold that load's ticket.
        for (const Pending& pending : pending_) {
            if (pending.field != field || pending.size || !(pending.request == request) || !stillWanted(pending) ||
                pending.targets.size() != boxes.size())
                continue;
            bool sameBoxes = true;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                sameBoxes = sameBoxes && pending.targets[i].box == boxes[i] && boxes[i]->isCurrent(pending.targets[i].ticket);
            if (sameBoxes)
                return;
        }
    }
    // A load of the field still under way hands its turn on.
    const auto now = std::chrono::steady_clock::now();
    auto turn = now;
    // A replaced load whose job started at T passes on T + fieldTurn; one still waiting passes on
    // its own turn unchanged.
    for (const Pending& replaced : pending_)
        if (field != nullptr && replaced.field == field)
            turn = std::max(turn, replaced.job ? replaced.turn + fieldTurn : replaced.turn);
    // The earlier loads of the field are removed only after their turns have been read.
    dropLoadsOf(field);

    Pending pending{nextId_++, field != nullptr, field, field != nullptr ? field->text() : QString(), request, {}, size,
                    std::move(answered), nullptr, turn};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        pending.targets.push_back({boxes[i], boxes[i]->startLoading(), renderOfBox[i]});
    // Runs after the new tickets are taken, so earlier loads whose boxes were all just taken over
    // go, unless their size target is still wanted.
    dropUnwanted();
    const quint64 id = pending.id;
    pending_.push_back(std::move(pending));
    if (turn > now)
        QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(turn - now), &turns_, [this, id] { startJob(id); });
    else
        startJob(id);
}

void PictureLoader::startJob(quint64 id)
{
    // A load that was replaced or dropped while it waited is gone, and never starts.
    auto found = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    // A job that has already started is not started a second time.
    if (found == pending_.end() || found->job)
        return;
    // The turn becomes the real start time, which the next load of the field adds fieldTurn to.
    found->turn = std::chrono::steady_clock::now();
    found->job = jobs_.startPicture(found->request, [this, id](const PictureAnswer& answer) { finish(id, answer); });
}

bool PictureLoader::stillWanted(const Pending& pending) const
{
    // A load with a field is wanted only while the field shows the same text as when the load
    // started.
    return !pending.hasField || (pending.field && pending.field->text() == pending.fieldText);
}

bool PictureLoader::sizeStillWanted(const Pending& pending) const
{
    if (!pending.size || !stillWanted(pending))
        return false;
    const SizeTarget& size = *pending.size;
    // Both fields must still exist and must still have the revisions they had when the load
    // started.
    return size.height && size.width && size.height->revision() == size.heightRevision &&
           size.width->revision() == size.widthRevision;
}

void PictureLoader::finish(quint64 id, const PictureAnswer& answer)
{
    auto found = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (found == pending_.end())
        return;
    // The load is moved out and erased before any write, because writing a field runs its change
    // handling, which can start loads and change pending_.
    Pending pending = std::move(*found);
    pending_.erase(found);

    const bool done = answer.outcome == JobOutcome::Done;
    const bool wanted = stillWanted(pending);
    // A warning is logged when the job failed or any render came back empty.
    if (!done || std::any_of(answer.renders.begin(), answer.renders.end(), [](const auto& render) { return !render; }))
        qCWarning(picturesLog).noquote() << "no picture from" << QString::fromStdString(pending.request.address) << "-"
                                         << QString::fromStdString(answer.failure.empty() ? "nothing to show" : answer.failure);
    // The size first, then the boxes, as the steps come. A picture that did not load leaves the
    // sizes the owner typed.
    const std::optional<PictureSize> measured = done ? answer.measuredSize : std::nullopt;
    if (measured && sizeStillWanted(pending)) {
        pending.size->height->write(QString::number(measured->height));
        pending.size->width->write(QString::number(measured->width));
    }
    // The callback receives true only when a size was measured.
    if (wanted && pending.answered)
        pending.answered(measured.has_value());
    for (const Target& target : pending.targets) {
        if (!target.box)
            continue;
        if (!wanted) {
            // The box keeps its current picture; only the cue ends, and only if the ticket is
            // still current.
            target.box->finishLoading(target.ticket, target.box->picture());
            continue;
        }
        // A box shows a picture only when the job finished and its render index is in range and
        // holds a render; otherwise it is emptied.
        const bool shown = done && target.render < answer.renders.size() && answer.renders[target.render];
        target.box->finishLoading(target.ticket, shown ? imageOf(*answer.renders[target.render]) : QImage());
    }
}

void PictureLoader::dropUnwanted()
{
    // A load stays while its size target is still wanted or at least one of its boxes still holds
    // its ticket.
    pending_.remove_if([this](const Pending& pending) {
        if (sizeStillWanted(pending))
            return false;
        for (const Target& target : pending.targets)
            if (target.box && target.box->isCurrent(target.ticket))
                return false;
        return true;
    });
}

void PictureLoader::dropLoadsOf(EditBox* field)
{
    // A load without a field is never removed here.
    if (field == nullptr)
        return;
    pending_.remove_if([field](const Pending& pending) {
        if (pending.field != field)
            return false;
        // Its boxes stop showing the cue; whatever comes next writes them.
        for (const Target& target : pending.targets)
            if (target.box)
                target.box->finishLoading(target.ticket, target.box->picture());
        return true;
    });
}
