#include "ui/qt_whole_file.h"

#include "files/whole_file.h"

#include <QFile>

std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    // The file system's own name of the path, as QFile would open it.
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    if (const std::optional<std::string> failure =
            writeWholeFile(target, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))))
        return QString::fromStdString(*failure);
    return std::nullopt;
}
