#include "tests/assets/stored_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

StoredPicture readStoredPicture(const char* resourcePath)
{
    StoredPicture picture;
    QFile file(QString::fromUtf8(resourcePath));
    if (!file.open(QIODevice::ReadOnly))
        return picture;
    picture.found = true;
    picture.bytes = file.readAll();

    // Let the reader guess from the content alone, not from the file name.
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    picture.format = reader.format();
    picture.size = reader.size();
    picture.image = reader.read();
    return picture;
}
