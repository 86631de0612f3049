/*
 * Loads each carried picture through one cache keyed by its path, so repeated calls return copies
 * that share the decoded pixels. A null path gives a null image, and so does a file that cannot be
 * read.
 */
#include "ui/stored_pictures.h"

#include "assets/pictures.h"

#include <QHash>
#include <QString>

namespace {

// Each stored picture is decoded once; a QImage copy shares the decoded pixels.
QImage resource(const char* path)
{
    // This is a function-local static: it is created on the first call and kept for the program's
    // life.
    static QHash<QString, QImage> decoded;
    if (path == nullptr)
        return {};
    const QString name = QString::fromLatin1(path);
    auto found = decoded.find(name);
    if (found == decoded.end())
        found = decoded.insert(name, QImage(name));
    return *found;
}

} // namespace

QImage handlePicture(int handleIndex) { return resource(handlePicturePath(handleIndex)); }
QImage moreToolsPicture() { return resource(moreToolsPicturePath); }
QImage defaultPicture2() { return resource(defaultPicture2Path); }
QImage defaultPicture3() { return resource(defaultPicture3Path); }
QImage aboutLogoPicture() { return resource(aboutLogoPicturePath); }
