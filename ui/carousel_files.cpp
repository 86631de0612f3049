/*
 * Connects the window's content to .pelmora files on the disk and to a recent-files submenu kept
 * in the owner settings. Opening reads and parses the whole file and checks its addresses under
 * the current https setting. Only then is the file written into the form and recorded as the file
 * in use, both inside one named WindowDocument step. Saving reads the form, refuses control
 * characters, writes the bytes through writeWholeFile, and then records the file. Each successful
 * open or save calls remember, which puts the absolute path at the head of the settings list and
 * rebuilds the submenu; the submenu is also rebuilt every time it is about to show.
 */
#include "ui/carousel_files.h"

#include "core/content_checks.h"
#include "core/messages.h"
#include "ui/carousel_file_reading.h"
#include "ui/content_form.h"
#include "ui/desktop.h"
#include "ui/file_to_save.h"
#include "ui/owner_settings.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"
#include "ui/window_document.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextDocument>

#include <algorithm>

namespace {

// A file name as a menu entry shows it: an "&" is no shortcut mark.
QString menuText(const QString& name)
{
    QString text = name;
    // replace changes the copy in place, and that copy is returned; "A&B.pelmora" shows as
    // "A&&B.pelmora".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

HttpsAddresses httpsAddresses(const OwnerSettings& settings)
{
    return settings.choices().acceptHttps ? HttpsAddresses::Accepted : HttpsAddresses::Refused;
}

} // namespace

QString problemLines(const std::vector<ContentProblem>& problems)
{
    // A value longer than 80 characters is cut to 80 and gets an ellipsis, so one long address
    // cannot widen the box.
    constexpr qsizetype shownLength = 80;
    QStringList lines;
    for (const ContentProblem& problem : problems) {
        QString value = QString::fromStdString(problem.value);
        if (value.size() > shownLength)
            value = value.left(shownLength) + QStringLiteral("…");
        // Each line is the field, a full-width colon, the value, and then the reason in full-width
        // parentheses.
        lines.append(QString::fromStdString(problem.field) + QStringLiteral("：") + value + QStringLiteral("（") +
                     QString::fromStdString(problem.why) + QStringLiteral("）"));
    }
    return lines.join(QLatin1Char('\n'));
}

CarouselFiles::CarouselFiles(QMenu* recentFiles, ContentForm& form, WindowDocument& document, Desktop& desktop,
                             OwnerSettings& settings)
    : QObject(recentFiles), recentFiles_(recentFiles), form_(form), document_(document), desktop_(desktop),
      settings_(settings)
{
    recentFiles_->setToolTipsVisible(true);
    connect(recentFiles_, &QMenu::aboutToShow, this, &CarouselFiles::showRecentFiles);
    // Filled once now so the menu has entries before its first aboutToShow; refilling on every
    // show then picks up files that appeared or vanished since.
    showRecentFiles();
}

QString CarouselFiles::currentFile() const { return document_.fileInUse(); }

QString CarouselFiles::dialogFolder() const
{
    // Prefers the file in use, then the newest recent file, and otherwise the home folder; the
    // dialog opens in that file's folder.
    const QString latest = !currentFile().isEmpty()             ? currentFile()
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

void CarouselFiles::save()
{
    if (currentFile().isEmpty())
        chooseAndSave(fromUtf8(messages::saveCarouselTitle));
    else
        saveTo(currentFile());
}

void CarouselFiles::saveAs() { chooseAndSave(fromUtf8(messages::saveCarouselAsTitle)); }

void CarouselFiles::chooseAndSave(const QString& title)
{
    // With no file in use, proposes the default name inside dialogFolder; otherwise proposes the
    // current path, so Save As starts on it.
    const QString proposed =
        currentFile().isEmpty() ? QDir(dialogFolder()).filePath(fromUtf8(messages::carouselFileProposedName)) : currentFile();
    const QString path = chooseFileToSaveWithSuffix(desktop_, title, proposed, fromUtf8(messages::carouselFileFilter),
                                                    {QStringLiteral("pelmora")});
    if (!path.isEmpty())
        saveTo(path);
}

bool CarouselFiles::open(const QString& path)
{
    // Read whole and checked before the window changes at all.
    std::variant<CarouselContent, QString> read = readCarouselFileAt(path);
    // The failure is already the whole message, path included, and the form has not been touched.
    if (const QString* failure = std::get_if<QString>(&read)) {
        desktop_.showMessage(*failure, fromUtf8(messages::openCarouselTitle));
        return false;
    }
    const CarouselContent& content = std::get<CarouselContent>(read);
    std::vector<ContentProblem> problems = addressProblems(content, httpsAddresses(settings_));
    // Moves refused problems to the front while keeping the field order within both groups;
    // refusedEnd == begin therefore means nothing was refused.
    const auto refusedEnd = std::stable_partition(problems.begin(), problems.end(), [](const auto& p) { return p.refused; });
    if (refusedEnd != problems.begin()) {
        // When anything is refused, the box lists every problem, warnings included. Only the first
        // button (index 0) goes on; cancel or closing the box (-1) returns false with nothing
        // changed.
        const QString text = fromUtf8(messages::openingRefusals) + QStringLiteral("\n\n") + problemLines(problems);
        if (desktop_.askChoice(text, fromUtf8(messages::openCarouselTitle),
                               {fromUtf8(messages::openAndAccept), fromUtf8(messages::cancelButton)}) != 0)
            return false;
    }
    // The form write and the switch to the new file share one step, so useFile records the same
    // content that was just written.
    document_.step(fromUtf8(messages::openCarouselTitle), [&] {
        form_.write(content);
        document_.useFile(path, content);
    });
    remember(path);
    // Links are only warned about: the file is open; one box says which, unless the question did.
    if (refusedEnd == problems.begin() && !problems.empty())
        desktop_.showMessage(fromUtf8(messages::openingWarnings) + QStringLiteral("\n\n") + problemLines(problems),
                             fromUtf8(messages::openCarouselTitle));
    return true;
}

bool CarouselFiles::saveTo(const QString& path)
{
    const CarouselContent content = form_.read();
    // Control characters cannot go into the file: the save is refused, and the names of the
    // affected fields are joined with 、.
    const std::vector<std::string> unsavable = fieldsWithControlCharacters(content);
    if (!unsavable.empty()) {
        QStringList fields;
        for (const std::string& field : unsavable)
            fields.append(QString::fromStdString(field));
        desktop_.showMessage(fromUtf8(messages::controlCharactersBefore) + fields.join(QStringLiteral("、")),
                             fromUtf8(messages::saveCarouselTitle));
        return false;
    }
    // Built after the check from the same content that useFile records below, so the file in use
    // matches what was written.
    const std::string bytes = carouselFileBytes(content);
    if (const std::optional<QString> failure =
            writeWholeFile(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        desktop_.showMessage(fromUtf8(messages::carouselFileNotSaved) + QDir::toNativeSeparators(path) + QStringLiteral("\n") + *failure,
                             fromUtf8(messages::saveCarouselTitle));
        return false;
    }
    // Makes this path the file in use, so a later Save writes here without a dialog.
    document_.useFile(path, content);
    remember(path);
    return true;
}

bool CarouselFiles::mayClose()
{
    // With no file in use, or nothing modified since the last open or save, the window closes
    // without asking.
    if (currentFile().isEmpty() || !document_.isModified())
        return true;
    const QString text = fromUtf8(messages::unsavedBefore) + QFileInfo(currentFile()).fileName() + fromUtf8(messages::unsavedAfter);
    // Answers map by index: 0 saves into the file in use and allows closing only if that worked, 1
    // closes without saving, and cancel or -1 (box closed) keeps the window open.
    switch (desktop_.askChoice(text, fromUtf8(messages::saveCarouselTitle),
                               {fromUtf8(messages::saveButton), fromUtf8(messages::discardButton), fromUtf8(messages::cancelButton)})) {
    case 0: return saveTo(currentFile());
    case 1: return true;
    default: return false;
    }
}

void CarouselFiles::remember(const QString& path)
{
    // Stored absolute, so one file reached through two relative paths becomes a single entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList before = settings_.recentFiles();
    QStringList recent = before;
    // removeAll followed by prepend moves an existing entry to the top instead of duplicating it;
    // for example, [b, a] after opening a becomes [a, b].
    recent.removeAll(absolute);
    recent.prepend(absolute);
    // The settings write their file whole and flushed to the disk: only when the list changed.
    if (recent != before)
        settings_.setRecentFiles(recent);
    // Rebuilt even when the list is unchanged, so each entry's enabled state reflects the disk as
    // it is now.
    showRecentFiles();
}

void CarouselFiles::showRecentFiles()
{
    QMenu* menu = recentFiles_;
    // An entry may be the one being triggered: it goes once its signal has been handled.
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    const QStringList recent = settings_.recentFiles();
    for (const QString& path : recent) {
        QAction* entry = new QAction(menuText(QFileInfo(path).fileName()), menu);
        // Converted from plain text so that characters in the path are not read as markup in the
        // tooltip.
        entry->setToolTip(Qt::convertFromPlainText(QDir::toNativeSeparators(path)));
        // A file on a drive that is not there now may come back; its entry waits, disabled.
        entry->setEnabled(QFileInfo(path).isFile());
        // The path is captured by value, so the entry keeps opening its own file even if the
        // settings list changes later.
        connect(entry, &QAction::triggered, this, [this, path] { open(path); });
        menu->addAction(entry);
    }
    // An empty list still gets one disabled entry, so the submenu never opens blank.
    if (recent.isEmpty())
        menu->addAction(fromUtf8(messages::noRecentCarouselFile))->setEnabled(false);
}
