#include "ui/qt_whole_file.h"

#include "files/whole_file.h"
#include "ui/file_system_path.h"

std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    const std::filesystem::path target = fileSystemPath(path);
    if (const std::optional<FileFailure> failure =
            writeWholeFile(target, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))))
        return QString::fromStdString(failure->reason);
    return std::nullopt;
}
