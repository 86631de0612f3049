#include "assets/tools/picture_fonts.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {
const QString family = QStringLiteral("WenQuanYi Zen Hei");
}

QFont pictureFont(int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool pictureFontCovers(const QString& text)
{
    const QFont font = pictureFont(16);
    if (QFontInfo(font).family() != family)
        return false;
    const QFontMetrics metrics(font);
    for (const QChar c : text) {
        if (!c.isSpace() && !metrics.inFont(c))
            return false;
    }
    return true;
}
