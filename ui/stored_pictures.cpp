#include "ui/stored_pictures.h"

#include "assets/pictures.h"

#include <QString>

namespace {

QImage resource(const char* path) { return path == nullptr ? QImage() : QImage(QString::fromLatin1(path)); }

} // namespace

QImage handlePicture(int handleIndex) { return resource(handlePicturePath(handleIndex)); }
QImage moreToolsPicture() { return resource(moreToolsPicturePath); }
QImage defaultPicture2() { return resource(defaultPicture2Path); }
QImage defaultPicture3() { return resource(defaultPicture3Path); }
