#include "ui/stored_pictures.h"

#include "assets/pictures.h"

#include <QFile>
#include <QString>

namespace {

QByteArray resource(const char* path)
{
    if (path == nullptr)
        return {};
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray handlePicture(int handleIndex) { return resource(handlePicturePath(handleIndex)); }
QByteArray moreToolsPicture() { return resource(moreToolsPicturePath); }
QByteArray defaultPicture2() { return resource(defaultPicture2Path); }
QByteArray defaultPicture3() { return resource(defaultPicture3Path); }
