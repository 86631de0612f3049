/*
 * Supplies the one CJK font every stored picture uses and checks up front that it can draw the
 * needed text. pictureFont sets the family and pixel size with antialiasing and no hinting.
 * pictureFontCovers builds that font at 16 pixels and checks its glyphs. drawHeavyWords paints a
 * text outline thickened by a stroke.
 */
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
    // QFontInfo reports the family actually matched, so a substituted font fails here even if it
    // could draw the text.
    if (QFontInfo(font).family() != family)
        return false;
    const QFontMetrics metrics(font);
    // Whitespace is skipped, so only the visible characters must have glyphs.
    for (const QChar c : text) {
        if (!c.isSpace() && !metrics.inFont(c))
            return false;
    }
    return true;
}

void drawHeavyWords(QPainter& p, const QPainterPath& outline, int pixelSize, int shadowAlpha, QPointF shadowOffset)
{
    // The stroke grows with the text size: 28 pixels gives a 1-pixel pen, 40 gives about 1.43.
    const qreal weight = pixelSize / 28.0;
    p.setPen(QPen(QColor(0, 0, 0, shadowAlpha), weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, shadowAlpha));
    // The shadow goes down first and offset, so the white copy covers all of it but the offset
    // edge.
    p.drawPath(outline.translated(shadowOffset));
    p.setPen(QPen(Qt::white, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(outline);
}
