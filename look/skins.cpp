/*
 * Reads the program's built-in skins and the skin engine's image from Qt resources, and passes
 * applying or removing a skin to one engine object made on first use. Each skin is read once and
 * kept in a static. A resource that cannot be opened gives an empty array.
 */
#include "look/skins.h"

#include "look/skin_library.h"

#include <QFile>

namespace {

QByteArray resource(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray defaultSkin()
{
    static const QByteArray skin = resource(":/look/skins/default.qss");
    return skin;
}

QByteArray simpleBlueSkin()
{
    static const QByteArray skin = resource(":/look/skins/simple-blue.qss");
    return skin;
}

QByteArray chineseStyleSkin()
{
    static const QByteArray skin = resource(":/look/skins/chinese-style.qss");
    return skin;
}

// Read anew on each call, not kept.
QByteArray skinLibraryImage() { return resource(PELMORA_SKIN_ENGINE_RESOURCE); }

SkinLibrary& programSkinLibrary()
{
    // Never destroyed: the engine stays loaded to the program's end.
    static SkinLibrary* library = new SkinLibrary(skinLibraryImage);
    return *library;
}

void applySkin(QByteArrayView skin, int hueShift, int saturationShift)
{
    programSkinLibrary().applySkin(skin, hueShift, saturationShift);
}

void removeSkin() { programSkinLibrary().removeSkin(); }
