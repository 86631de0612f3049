/*
 * Draws the nine looks of the carousel handles as small antialiased pictures, one active and one
 * inactive cell per look. Every shape helper draws around the fixed point (10, 10), the centre of
 * a 20 x 20 cell. The helpers hold no state of their own. Only the painter's translation decides
 * which cell a shape lands in. drawHandleLook paints the left cell, then shifts the painter 20
 * pixels to the right and paints the same look again as inactive.
 */
#include "assets/tools/handle_looks.h"

#include "assets/tools/picture_fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// The middle of a 20 x 20 cell. Each helper below draws around it, so the cell is picked only by
// translating the painter.
constexpr QPointF centre(10, 10);

void disc(QPainter& p, qreal radius, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

// A stroke is centred on its path, so the ellipse is drawn half a pen width inside the radius to
// keep the outer edge at the radius. For radius 6 and width 1.6 the ellipse has radius 5.2, and
// the ring covers 4.4 to 6.0 from the centre.
void ring(QPainter& p, qreal radius, qreal width, const QColor& colour)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - width / 2, radius - width / 2);
}

// Corner radii of half the height turn the short ends into semicircles. A bar 18 wide and 6 high
// spans x 1 to 19 and y 7 to 13.
void bar(QPainter& p, qreal width, qreal height, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height),
                      height / 2, height / 2);
}

void square(QPainter& p, qreal side, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), 1.5, 1.5);
}

void diamond(QPainter& p, qreal half, const QColor& fill)
{
    const QPointF corners[] = {{centre.x(), centre.y() - half}, {centre.x() + half, centre.y()},
                               {centre.x(), centre.y() + half}, {centre.x() - half, centre.y()}};
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(corners, 4);
}

// Ten points alternate between the outer radius and an inner radius of 0.45 times it. They start
// straight up at -pi/2 and step pi/5 (36 degrees).
void star(QPainter& p, qreal outer, const QColor& fill)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : outer * 0.45;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // At outer 8.5 the tips reach from 8.5 above the centre to 8.5 x sin 54 degrees, about
        // 6.9, below it. The 0.8 downward shift puts that span's middle on the cell centre.
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + 0.8 + radius * std::sin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// Fixed coordinates inside the 20 x 20 cell, mirror-symmetric about x = 10. The path runs from the
// bottom tip at (10, 16.5) up the left lobe to the dip at (10, 6.4) and down the right lobe.
void heart(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(10, 16.5);
    path.cubicTo(4, 12.5, 2.5, 9.5, 3.5, 6.8);
    path.cubicTo(4.6, 3.8, 8.6, 3.4, 10, 6.4);
    path.cubicTo(11.4, 3.4, 15.4, 3.8, 16.5, 6.8);
    path.cubicTo(17.5, 9.5, 16, 12.5, 10, 16.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// The digit is centred in the rectangle (0, 0, 20, 20), that is the cell as seen through the
// painter's current translation.
void numberedDisc(QPainter& p, const QColor& fill, const QColor& digitColour, const QString& digit)
{
    disc(p, 8, fill);
    QFont font = pictureFont(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(digitColour);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, digit);
}

// A look outside 1 to 9 matches no case and leaves the cell transparent.
void drawCell(QPainter& p, int look, bool active)
{
    switch (look) {
    case 1: // filled circles
        disc(p, 6, active ? QColor(0xFF5000) : QColor(0xC8C8C8));
        break;
    case 2: // filled against hollow
        active ? disc(p, 6, QColor(0xE4393C)) : ring(p, 6, 1.6, QColor(0xE4393C));
        break;
    case 3: // squares
        square(p, 10, active ? QColor(0x1E88E5) : QColor(0xB3D4F5));
        break;
    case 4: // rounded bars, the active one longer
        active ? bar(p, 18, 6, QColor(0x2EAD62)) : bar(p, 10, 6, QColor(0xCFCFCF));
        break;
    case 5: // numbered discs
        active ? numberedDisc(p, QColor(0x00A3A3), Qt::white, QStringLiteral("1"))
               : numberedDisc(p, QColor(0xE3E3E3), QColor(0x7A7A7A), QStringLiteral("2"));
        break;
    case 6: // diamonds
        diamond(p, 6.5, active ? QColor(0x8E44AD) : QColor(0xDCC6E8));
        break;
    case 7: // a ringed dot against a plain dot
        // Only the active cell gets the outer ring around the shared dot.
        if (active)
            ring(p, 7.5, 1.5, QColor(0xF39C12));
        disc(p, 3.5, active ? QColor(0xF39C12) : QColor(0xBDBDBD));
        break;
    case 8: // stars
        star(p, 8.5, active ? QColor(0xFFB300) : QColor(0xD0D0D0));
        break;
    case 9: // hearts
        heart(p, active ? QColor(0xE91E63) : QColor(0xF6C3D5));
        break;
    }
}

} // namespace

// Premultiplied ARGB filled with transparent, so everything outside the shapes stays see-through.
// The translation by 20 after the first cell sends the inactive one to x 20 to 40.
QImage drawHandleLook(int look)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawCell(p, look, true);
    p.translate(20, 0);
    drawCell(p, look, false);
    return image;
}
