/*
 * Turns a Qt path into a std::filesystem path: UTF-16 on Windows and QFile's encoded bytes
 * elsewhere.
 */
#include "ui/file_system_path.h"

#include <QFile>

std::filesystem::path fileSystemPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
