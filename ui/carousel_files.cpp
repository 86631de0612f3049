#include "ui/carousel_files.h"

#include "core/messages.h"
#include "ui/carousel_file_reading.h"
#include "ui/desktop.h"
#include "ui/file_to_save.h"
#include "ui/owner_settings.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"
#include "ui/window_content.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextDocument>
#include <QWidget>

namespace {

// A file name as a menu entry shows it: an "&" is no shortcut mark.
QString menuText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A file name in the window's title: "[*]" is no placeholder of the modified mark.
QString titleText(const QString& name)
{
    QString text = name;
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

CarouselFiles::CarouselFiles(const Controls& controls, WindowContent& content, Desktop& desktop, OwnerSettings& settings)
    : QObject(controls.recentFiles), controls_(controls), content_(content), desktop_(desktop), settings_(settings)
{
    controls_.recentFiles->setToolTipsVisible(true);
    connect(controls_.recentFiles, &QMenu::aboutToShow, this, &CarouselFiles::showRecentFiles);
    showRecentFiles();
}

QString CarouselFiles::dialogFolder() const
{
    const QString latest = !currentFile_.isEmpty()             ? currentFile_
                           : !settings_.recentFiles().isEmpty() ? settings_.recentFiles().constFirst()
                                                                : QString();
    return latest.isEmpty() ? QDir::homePath() : QFileInfo(latest).absolutePath();
}

void CarouselFiles::chooseAndOpen()
{
    const QString path = desktop_.chooseFileToOpen(fromUtf8(messages::openCarouselTitle), dialogFolder(),
                                                   fromUtf8(messages::carouselFileFilter));
    if (!path.isEmpty())
        open(path);
}

void CarouselFiles::chooseAndSave()
{
    const QString proposed =
        currentFile_.isEmpty() ? QDir(dialogFolder()).filePath(fromUtf8(messages::carouselFileProposedName)) : currentFile_;
    const QString path = chooseFileToSaveWithSuffix(desktop_, fromUtf8(messages::saveCarouselTitle), proposed,
                                          fromUtf8(messages::carouselFileFilter), {QStringLiteral("pelmora")});
    if (path.isEmpty())
        return;
    save(path);
}

bool CarouselFiles::open(const QString& path)
{
    // Read whole and checked before the window changes at all.
    std::variant<CarouselFile, QString> read = readCarouselFileAt(path);
    if (const QString* failure = std::get_if<QString>(&read)) {
        desktop_.showMessage(*failure, fromUtf8(messages::openCarouselTitle));
        return false;
    }
    content_.fill(std::get<CarouselFile>(read));
    useFile(path);
    return true;
}

bool CarouselFiles::save(const QString& path)
{
    const std::string bytes = carouselFileBytes(content_.read());
    if (const std::optional<QString> failure = writeWholeFile(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        desktop_.showMessage(fromUtf8(messages::carouselFileNotSaved) + QDir::toNativeSeparators(path) + QStringLiteral("\n") + *failure,
                             fromUtf8(messages::saveCarouselTitle));
        return false;
    }
    useFile(path);
    return true;
}

void CarouselFiles::useFile(const QString& path)
{
    currentFile_ = QFileInfo(path).absoluteFilePath();
    controls_.window->setWindowTitle(fromUtf8(messages::windowTitleWithFile) + titleText(QFileInfo(path).fileName()));
    const QStringList before = settings_.recentFiles();
    QStringList recent = before;
    recent.removeAll(currentFile_);
    recent.prepend(currentFile_);
    // The settings write their file whole and flushed to the disk: only when the list changed.
    if (recent != before)
        settings_.setRecentFiles(recent);
    showRecentFiles();
}

void CarouselFiles::showRecentFiles()
{
    QMenu* menu = controls_.recentFiles;
    // An entry may be the one being triggered: it goes once its signal has been handled.
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    const QStringList recent = settings_.recentFiles();
    for (const QString& path : recent) {
        QAction* entry = new QAction(menuText(QFileInfo(path).fileName()), menu);
        entry->setToolTip(Qt::convertFromPlainText(QDir::toNativeSeparators(path)));
        // A file on a drive that is not there now may come back; its entry waits, disabled.
        entry->setEnabled(QFileInfo(path).isFile());
        connect(entry, &QAction::triggered, this, [this, path] { open(path); });
        menu->addAction(entry);
    }
    if (recent.isEmpty())
        menu->addAction(fromUtf8(messages::noRecentCarouselFile))->setEnabled(false);
}
