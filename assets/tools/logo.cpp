#include "assets/tools/logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor tileTop(0x3B82F6);
const QColor tileBottom(0x1D4ED8);
const QColor tileEdge(0x1E40AF);

void tile(QPainter& p, const QRectF& area)
{
    // A soft shadow under the tile, then the tile, lighter towards the top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 23, 42, 40));
    p.drawRoundedRect(area.translated(0, 2), 22, 22);

    QLinearGradient face(area.topLeft(), area.bottomLeft());
    face.setColorAt(0, tileTop);
    face.setColorAt(1, tileBottom);
    p.setPen(QPen(tileEdge, 1));
    p.setBrush(face);
    p.drawRoundedRect(area, 22, 22);

    // A gloss over the upper half.
    QRadialGradient gloss(QPointF(area.center().x(), area.top()), area.height() / 2);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(area.adjusted(1, 1, -1, -area.height() / 2), 21, 21);
}

// The letter: a stem and a bowl, each one thick round-ended stroke.
void letterP(QPainter& p)
{
    QPainterPath bowl;
    bowl.moveTo(36, 24);
    bowl.lineTo(54, 24);
    bowl.arcTo(QRectF(40, 24, 28, 28), 90, -180);
    bowl.lineTo(36, 52);

    const auto stroke = [&](const QColor& colour, qreal lift) {
        p.setPen(QPen(colour, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(34, 24 + lift), QPointF(34, 70 + lift));
        p.drawPath(bowl.translated(0, lift));
    };
    // A dark copy a little lower lifts the letter off the tile.
    stroke(QColor(15, 23, 42, 60), 1.5);
    stroke(Qt::white, 0);
}

// The carousel: one wide active handle and three small ones along the bottom.
void handles(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFB020));
    p.drawRoundedRect(QRectF(28, 79, 18, 7), 3.5, 3.5);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const qreal x : {53.0, 64.0, 75.0})
        p.drawEllipse(QRectF(x, 79, 7, 7));
}

} // namespace

void paintLogo(QPainter& p)
{
    tile(p, QRectF(4.5, 3.5, 91, 91));
    letterP(p);
    handles(p);
}

void paintSmallLogo(QPainter& p)
{
    // The tile without its shadow and gloss, the letter on whole pixels, no handles.
    QLinearGradient face(0, 0, 0, 16);
    face.setColorAt(0, tileTop);
    face.setColorAt(1, tileBottom);
    p.setPen(QPen(tileEdge, 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);

    QPainterPath letter;
    letter.moveTo(6, 13);
    letter.lineTo(6, 4);
    letter.lineTo(9, 4);
    letter.arcTo(QRectF(7, 4, 4, 4), 90, -180);
    letter.lineTo(6, 8);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letter);
}

QImage drawAboutLogo()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintLogo(p);
    return image;
}
