/*
 * Carries out the platform's calls on the desktop: message boxes, the clipboard and opening
 * addresses go through Qt, while downloads and picture conversions run as jobs on one of two
 * worker clients. Plain downloads go to worker_ and converted downloads go to pictureWorker_. A
 * prefetch keeps its job and address in prefetched_ and prefetchedAddress_ until download is asked
 * for that same address, so prefetching and collecting share that state and stay on one thread.
 */
#include "ui/desktop_platform.h"

#include "ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

Platform::Answer DesktopPlatform::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    // An empty title falls back to defaultMessageTitle, and the box's parent is whichever window
    // is active at the time, if any.
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? defaultMessageTitle() : title, text,
                    buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Whatever exec returns other than the Ok button is taken as Cancel.
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

bool DesktopPlatform::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no clipboard to write to, the text counts as not copied.
    if (clipboard == nullptr)
        return false;
    clipboard->setText(text);
    // The clipboard gives no result of its own: a write that did not take is read back as
    // something else.
    return clipboard->text() == text;
}

void DesktopPlatform::openAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

QByteArray DesktopPlatform::download(const QString& address)
{
    if (address.isEmpty())
        return {};
    WorkerClient::Job job;
    // A prefetched job is taken over only once: clearing the address makes a second download of it
    // start a fresh job.
    if (address == prefetchedAddress_) {
        prefetchedAddress_.clear();
        job = std::move(prefetched_);
    } else {
        job = worker_.start({"download", address.toStdString()});
    }
    // No body and an empty body both come back as an empty array, the same as for an empty
    // address.
    const std::optional<std::string> body = job.finish();
    return body ? QByteArray(body->data(), static_cast<qsizetype>(body->size())) : QByteArray();
}

void DesktopPlatform::prefetchDownload(const QString& address)
{
    prefetchedAddress_ = address;
    // Only one prefetch is held, so a second call replaces both the address and the job.
    prefetched_ = worker_.start({"download", address.toStdString()});
}

namespace {

// Wraps a job on the picture worker so that wait collects it through finish; the body finish
// returns is dropped.
class WorkerConversion final : public Platform::Conversion {
public:
    explicit WorkerConversion(WorkerClient::Job job) : job_(std::move(job)) {}
    void wait() override { job_.finish(); }

private:
    WorkerClient::Job job_;
};

} // namespace

std::unique_ptr<Platform::Conversion> DesktopPlatform::startDownloadConverted(const QString& address, int format,
                                                                              const QString& filePath)
{
    // The format travels as decimal text beside the address and the file path, so format 3 is sent
    // as "3".
    return std::make_unique<WorkerConversion>(pictureWorker_.start(
        {"download-converted", address.toStdString(), std::to_string(format), filePath.toStdString()}));
}
