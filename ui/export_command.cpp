/*
 * Writes the carousel code that Generate would produce into an .html file the owner picks.
 * exportCode first takes GenerateCommand's accepted request, whose refusals are shown there, and
 * then derives the code on a copy of the layout values so that Generate's own stay untouched. It
 * asks for a file with an html or htm suffix and writes the code as UTF-8 in one go. folder_
 * starts at the home folder and follows each successful export.
 */
#include "ui/export_command.h"

#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/file_to_save.h"
#include "ui/generate_command.h"
#include "ui/qt_text.h"
#include "ui/qt_whole_file.h"

#include <QDir>
#include <QFileInfo>

ExportCommand::ExportCommand(QObject* parent, GenerateCommand& generate, Desktop& desktop, TickSource ticks)
    : QObject(parent), generate_(generate), desktop_(desktop), randomToken_(std::move(ticks)), folder_(QDir::homePath())
{
}

bool ExportCommand::exportCode()
{
    const std::optional<CarouselRequest> accepted = generate_.acceptedRequest();
    if (!accepted)
        return false;
    // Derived as the preview derives them, on a copy: the code Generate would write now, with
    // the owner's options.
    LayoutValues layout = generate_.layoutValues();
    // The command's own token source is used, so an export draws its tokens apart from Generate's.
    const GbkText code = generate_.carouselCode(*accepted, layout, randomToken_);

    const QString path = chooseFileToSaveWithSuffix(desktop_, fromUtf8(messages::exportCodeTitle),
                                          QDir(folder_).filePath(fromUtf8(messages::exportCodeProposedName)),
                                          fromUtf8(messages::exportCodeFilter), {QStringLiteral("html"), QStringLiteral("htm")});
    if (path.isEmpty())
        return false;
    const std::string utf8 = gbkToUtf8(code);
    // writeWholeFile gives a reason only on failure, and the message shows the path with the
    // platform's separators followed by that reason.
    if (const std::optional<QString> failure =
            writeWholeFile(path, QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())))) {
        desktop_.showMessage(fromUtf8(messages::exportCodeNotWritten) + QDir::toNativeSeparators(path) +
                                 QStringLiteral("\n") + *failure,
                             fromUtf8(messages::exportCodeTitle));
        return false;
    }
    // Only a written file moves folder_, so a cancelled or failed export leaves the next dialog
    // where the last one was.
    folder_ = QFileInfo(path).absolutePath();
    return true;
}
