/*
 * Adapts the core whole-file writer to Qt paths. It turns file failures into the reasons the boxes
 * show, while logging the system's own phrase.
 */
#include "ui/qt_whole_file.h"

#include "files/whole_file.h"
#include "ui/file_system_path.h"
#include "ui/log_categories.h"

#include <QDir>

std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    const std::filesystem::path target = fileSystemPath(path);
    if (const std::optional<FileFailure> failure =
            writeWholeFile(target, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))))
        return fileReasonToShow("not written", path, *failure);
    return std::nullopt;
}

QString fileReasonToShow(const char* doing, const QString& path, const FileFailure& failure)
{
    // noquote keeps the path and the reason unquoted in the log line.
    qCWarning(filesLog).noquote() << doing << QDir::toNativeSeparators(path) << "-" << QString::fromStdString(failure.reason);
    return QString::fromStdString(chineseFileReason(failure));
}
