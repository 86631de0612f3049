/*
 * Asks the desktop for a save path and appends the first suffix when the chosen name carries none
 * of them.
 */
#include "ui/file_to_save.h"

#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/qt_text.h"

#include <QFileInfo>

QString chooseFileToSaveWithSuffix(Desktop& desktop, const QString& title, const QString& place, const QString& filter,
                         const QStringList& suffixes)
{
    QString path = desktop.chooseFileToSave(title, place, filter);
    // Suffixes match without regard to case, so "code.HTM" passes when htm is listed, and an empty
    // path from a cancelled dialog comes back as it is.
    if (path.isEmpty() || suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return path;
    // Reaching this line needs a non-empty suffixes list, because constFirst reads its first
    // entry.
    path += QLatin1Char('.') + suffixes.constFirst();
    if (QFileInfo::exists(path) &&
        desktop.showMessage(fromUtf8(messages::replaceFileBefore) + QFileInfo(path).fileName() + fromUtf8(messages::replaceFileAfter),
                            title, Desktop::Buttons::OkCancel) != Desktop::Answer::Ok)
        return {};
    return path;
}
