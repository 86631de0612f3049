#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// writeWholeFile (files/whole_file.h) for Qt code: the bytes as the whole content of the file
// at `path`, through a fresh file renamed over it; a link there is replaced, never written
// through, and what is no regular file is refused. QSaveFile would write through a link to the
// file it points at. The reason, as text to show, when nothing was written.
std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes);
