/*
 * Turns drawn pictures into the shapes the generated site code uses. A handle look is restacked
 * into a vertical two-cell sprite. The left arrow is drawn on a translucent rounded plate, and the
 * right arrow is its mirror image.
 */
#include "assets/tools/site_pictures.h"

#include "assets/tools/handle_looks.h"

#include <QPainter>
#include <QPainterPath>

QImage drawHandleSprite(int look)
{
    // The generated code shows the sprite's top cell on idle triggers and lets the bottom cell
    // show through under the active one.
    const QImage looks = drawHandleLook(look);
    // The sprite is 20 wide and 40 high and keeps the format of the source picture.
    QImage sprite(20, 40, looks.format());
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    // Source mode copies each pixel, alpha included, instead of blending it over what is below.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The inactive right cell of the look becomes the top cell, and the active left cell becomes
    // the bottom one.
    p.drawImage(QPoint(0, 0), looks, QRect(20, 0, 20, 20));
    p.drawImage(QPoint(0, 20), looks, QRect(0, 0, 20, 20));
    return sprite;
}

QImage drawLeftArrow()
{
    QImage image(40, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(0, 0, 40, 60), 7, 7);

    QPainterPath chevron;
    chevron.moveTo(24, 19);
    chevron.lineTo(15, 30);
    chevron.lineTo(24, 41);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    return image;
}

QImage drawRightArrow()
{
    // A horizontal flip of the 40 x 60 plate. The chevron's point moves from x 15 to about x 25,
    // and the rest of the shape stays the same.
    return drawLeftArrow().mirrored(true, false);
}
