#pragma once

#include "files/file_failure.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// writeWholeFile (files/whole_file.h) for Qt code: the bytes as the whole content of the file
// at `path`, through a fresh file renamed over it; a link there is replaced, never written
// through, and what is no regular file or is read-only is refused. QSaveFile would write through
// a link to the file it points at. When nothing was written, the reason as the window's boxes
// give it (fileReasonToShow).
std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes);

// Why a file could not be read or written, for a box: in Chinese where the kind is a common one.
// The system's own English phrase goes to the log (pelmora.files) with `doing` and the path.
QString fileReasonToShow(const char* doing, const QString& path, const FileFailure& failure);
