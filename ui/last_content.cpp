/*
 * Saves the window's content as a carousel file at a fixed path and fills the window from that
 * file again, each only while the owner's restoreLast choice is on. An event filter on the window
 * saves on each Close event it sees.
 */
#include "ui/last_content.h"

#include "ui/carousel_file_reading.h"
#include "ui/owner_settings.h"
#include "ui/qt_whole_file.h"
#include "ui/window_content.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

LastContent::LastContent(QWidget* window, WindowContent& content, const OwnerSettings& settings, QString path)
    : QObject(window), content_(content), settings_(settings), path_(std::move(path))
{
    // The filter makes a Close event on the window call keep().
    window->installEventFilter(this);
}

void LastContent::keep()
{
    if (!settings_.choices().restoreLast)
        return;
    // A copy kept for convenience: one that cannot be written leaves the owner's work alone.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const std::string bytes = carouselFileBytes(content_.read());
    writeWholeFile(path_, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool LastContent::restore()
{
    if (!settings_.choices().restoreLast)
        return false;
    // Any alternative other than a CarouselFile returns false before fill(), so the window keeps
    // what it shows.
    const std::variant<CarouselFile, QString> read = readCarouselFileAt(path_);
    if (!std::holds_alternative<CarouselFile>(read))
        return false;
    content_.fill(std::get<CarouselFile>(read));
    return true;
}

bool LastContent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close)
        keep();
    // The event is passed on rather than consumed, so the window still closes after the save.
    return QObject::eventFilter(watched, event);
}
