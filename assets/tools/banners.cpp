/*
 * Paints the pictures the program carries with QPainter: a small orange button banner and two
 * sample posters 710 pixels wide. Each is drawn onto a fresh canvas from gradients, shapes and
 * text in pictureFont. text() sets font and pen on every call, so no drawing depends on what an
 * earlier one left in the painter. headline() turns its words into an outline for drawHeavyWords.
 * bannerTexts() joins the named strings so the font can be checked for their glyphs before
 * anything is written.
 */
#include "assets/tools/banners.h"

#include "assets/tools/picture_fonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString moreToolsText = QStringLiteral("更多装修工具");
const QString poster2Headline = QStringLiteral("新品上市");
const QString poster2Subline = QStringLiteral("春夏新款 · 全场包邮");
const QString poster3Headline = QStringLiteral("限时特惠");
const QString poster3Subline = QStringLiteral("精选好物 低至5折");
const QString brand = QStringLiteral("Pelmora");

QImage canvas(int width, int height, bool opaque)
{
    // Opaque pictures start white in RGB32. The others start transparent in premultiplied ARGB, so
    // the button's rounded corners show what lies behind it.
    QImage image(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void horizontalGradient(QPainter& p, const QRectF& area, const QColor& from, const QColor& to)
{
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(area, gradient);
}

// The point is the start of the baseline, as QPainter::drawText takes it. A zero spacing leaves
// the font's own.
void text(QPainter& p, const QPointF& baseline, int pixelSize, bool bold, const QColor& colour,
          const QString& words, qreal letterSpacing = 0)
{
    QFont font = pictureFont(pixelSize);
    font.setBold(bold);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(baseline, words);
}

// A heavy headline with a soft drop shadow, so it reads on light and dark parts of the
// gradient. The font has no bold face and large glyphs are drawn as outlines, so the weight
// comes from stroking the outline.
void headline(QPainter& p, const QPointF& baseline, int pixelSize, const QString& words)
{
    QFont font = pictureFont(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QPainterPath outline;
    outline.addText(baseline, font, words);
    drawHeavyWords(p, outline, pixelSize, 45, QPointF(2, 3));
}

// Words centred horizontally on a point of their baseline.
void centredText(QPainter& p, qreal centreX, qreal baselineY, int pixelSize, bool bold,
                 const QColor& colour, const QString& words)
{
    QFont font = pictureFont(pixelSize);
    font.setBold(bold);
    // The width is measured with the same bold font that text() draws with. Example: a width of 30
    // centred on 590 starts at 575.
    const qreal width = QFontMetricsF(font).horizontalAdvance(words);
    text(p, QPointF(centreX - width / 2, baselineY), pixelSize, bold, colour, words);
}

void shoppingBag(QPainter& p, const QRectF& body, const QColor& fill, const QColor& handle)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(handle, 6, Qt::SolidLine, Qt::RoundCap));
    const qreal handleWidth = body.width() * 0.45;
    // Qt angles are in sixteenths of a degree, so this draws the upper half of an ellipse centred
    // on the body's top edge. Example: a body 100 wide at y 70 gives a handle 45 wide, with its
    // box from 45.25 and 49.5 high, centred on 70.
    p.drawArc(QRectF(body.center().x() - handleWidth / 2, body.top() - handleWidth * 0.55,
                     handleWidth, handleWidth * 1.1), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The body is drawn after the handle, so it covers the handle's round caps below its top edge.
    p.drawRoundedRect(body, 10, 10);
}

} // namespace

QString bannerTexts()
{
    return moreToolsText + poster2Headline + poster2Subline + poster3Headline + poster3Subline + brand;
}

QImage drawMoreToolsBanner()
{
    QImage image = canvas(116, 35, false);
    QPainter p(&image);
    prepare(p);

    // The half-pixel offset puts the 1-pixel border on pixel centres. Its outer edge then fills
    // the 116 x 35 canvas from 0 to 116 and from 0 to 35.
    const QRectF button(0.5, 0.5, 115, 34);
    QLinearGradient face(button.topLeft(), button.bottomLeft());
    face.setColorAt(0, QColor(0xFF8A3D));
    face.setColorAt(1, QColor(0xFF5500));
    p.setPen(QPen(QColor(0xE04A00), 1));
    p.setBrush(face);
    p.drawRoundedRect(button, 6, 6);

    // A thin highlight along the upper edge gives the button some depth.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The line runs from 6 to 110 so it stays inside the corners of radius 6.
    p.drawLine(QPointF(6, 2), QPointF(110, 2));

    text(p, QPointF(11, 23), 14, true, Qt::white, moreToolsText);

    QPainterPath chevron;
    // The chevron points right, centred on 17.5, the button's mid-height.
    chevron.moveTo(99, 12.5);
    chevron.lineTo(104, 17.5);
    chevron.lineTo(99, 22.5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    return image;
}

QImage drawDefaultPoster2()
{
    QImage image = canvas(710, 187, true);
    QPainter p(&image);
    prepare(p);
    horizontalGradient(p, image.rect(), QColor(0xFF6B6B), QColor(0xFFB347));

    // Soft circles on the right, behind the bag.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    // This circle reaches past the top and right edges and is clipped to the canvas.
    p.drawEllipse(QPointF(590, 60), 120, 120);
    p.setBrush(QColor(255, 255, 255, 35));
    p.drawEllipse(QPointF(470, 170), 60, 60);
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF dot : {QPointF(430, 38), QPointF(452, 58), QPointF(680, 160), QPointF(395, 120)})
        p.drawEllipse(dot, 4, 4);

    shoppingBag(p, QRectF(545, 70, 100, 90), QColor(0xFFFFFF), QColor(0xFFF3E0));
    // The red disc sits at the centre of the bag body, whose box runs 545 to 645 and 70 to 160.
    p.setBrush(QColor(0xFF6B6B));
    p.drawEllipse(QPointF(595, 115), 16, 16);
    text(p, QPointF(583, 122), 20, true, Qt::white, QStringLiteral("新"));

    headline(p, QPointF(56, 96), 70, poster2Headline);
    // A short bar under the headline, with the subline starting to its right at 118.
    p.fillRect(QRectF(60, 118, 46, 4), Qt::white);
    text(p, QPointF(118, 126), 18, false, Qt::white, poster2Subline);
    text(p, QPointF(60, 160), 16, true, QColor(255, 255, 255, 220), brand, 3);
    return image;
}

QImage drawDefaultPoster3()
{
    QImage image = canvas(710, 185, true);
    QPainter p(&image);
    prepare(p);
    horizontalGradient(p, image.rect(), QColor(0x1E40AF), QColor(0x06B6D4));

    // Light diagonal stripes on the right half.
    p.setPen(QPen(QColor(255, 255, 255, 28), 14));
    // Eleven stripes, from x 380 to 860, each leaning 180 to the left. They run from above the top
    // to below the bottom, so their ends are clipped. The ones that start past 710 still cross in
    // near the bottom.
    for (int x = 380; x < 900; x += 48)
        p.drawLine(QPointF(x, -10), QPointF(x - 180, 195));

    // A round price badge.
    p.setPen(Qt::NoPen);
    // A translucent dark disc offset by 3 and 4 from the badge is drawn first, as its shadow.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(593, 96), 64, 64);
    p.setBrush(QColor(0xFFD23F));
    p.drawEllipse(QPointF(590, 92), 64, 64);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE0A800), 2, Qt::DashLine));
    // A dashed ring of radius 55 inside the badge of radius 64.
    p.drawEllipse(QPointF(590, 92), 55, 55);
    centredText(p, 590, 68, 15, false, QColor(0x8D5A00), QStringLiteral("低至"));
    text(p, QPointF(553, 124), 52, true, QColor(0xC62828), QStringLiteral("5"));
    text(p, QPointF(585, 122), 34, true, QColor(0xC62828), QStringLiteral("折"));

    headline(p, QPointF(56, 94), 70, poster3Headline);
    p.fillRect(QRectF(60, 116, 46, 4), QColor(0xFFD23F));
    text(p, QPointF(118, 124), 18, false, Qt::white, poster3Subline);
    text(p, QPointF(60, 158), 16, true, QColor(255, 255, 255, 220), brand, 3);
    return image;
}
