#include "assets/tools/site_artwork.h"

#include "assets/tools/picture_fonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QString productName = QStringLiteral("Pelmora网店装修软件");
const QString featureLine = QStringLiteral("全屏轮播代码 · 三种样式 · 五种效果 · 一键复制");

// The blues of the start-up skin, from its button text to its highlight, and the warm accent
// of the program's logo.
const QColor deepBlue(0x1D4F8C);
const QColor linkBlue(0x1A6FD8);
const QColor highlightBlue(0x2F80ED);
const QColor windowWhite(0xF4F8FD);
const QColor accent(0xFFB020);

constexpr int bannerWidth = 700;
constexpr int bannerHeight = 182;

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

void bannerGround(QPainter& p)
{
    const QRectF area(0, 0, bannerWidth, bannerHeight);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, deepBlue);
    gradient.setColorAt(0.55, linkBlue);
    gradient.setColorAt(1, highlightBlue);
    p.fillRect(area, gradient);

    // Light behind the carousel on the right.
    QRadialGradient glow(QPointF(586, 80), 200);
    glow.setColorAt(0, QColor(255, 255, 255, 50));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(area, glow);

    // Two large circles cut off by the edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(-30, 200), 110, 110);
    p.drawEllipse(QPointF(690, -20), 90, 90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 45), 2));
    p.drawEllipse(QPointF(440, 30), 14, 14);
}

// A picture card of the carousel: a frame with a sun over two hills.
void pictureCard(QPainter& p, const QRectF& card, int alpha)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 30, 70, alpha / 4));
    p.drawRoundedRect(card.translated(0, 3), 8, 8);
    QColor face = windowWhite;
    face.setAlpha(alpha);
    p.setBrush(face);
    p.drawRoundedRect(card, 8, 8);

    const QRectF inner = card.adjusted(9, 9, -9, -9);
    p.save();
    p.setClipRect(inner);
    QColor sun = accent;
    sun.setAlpha(alpha);
    p.setBrush(sun);
    p.drawEllipse(QPointF(inner.right() - inner.width() * 0.22, inner.top() + inner.height() * 0.3),
                  inner.height() * 0.14, inner.height() * 0.14);
    QPainterPath hills;
    hills.moveTo(inner.left(), inner.bottom());
    hills.lineTo(inner.left() + inner.width() * 0.35, inner.top() + inner.height() * 0.4);
    hills.lineTo(inner.left() + inner.width() * 0.6, inner.top() + inner.height() * 0.72);
    hills.lineTo(inner.left() + inner.width() * 0.75, inner.top() + inner.height() * 0.55);
    hills.lineTo(inner.right(), inner.bottom());
    hills.closeSubpath();
    QColor hill = highlightBlue;
    hill.setAlpha(alpha);
    p.setBrush(hill);
    p.drawPath(hills);
    p.restore();
}

// The program's subject in one glance: three slides side by side, the middle one in front,
// with the handles underneath and an arrow on either side.
void carousel(QPainter& p)
{
    pictureCard(p, QRectF(500, 56, 78, 60), 90);
    pictureCard(p, QRectF(594, 56, 78, 60), 90);
    pictureCard(p, QRectF(530, 40, 112, 84), 245);

    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(561, 140, 22, 8), 4, 4);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const qreal x : {591.0, 605.0})
        p.drawEllipse(QRectF(x, 140, 8, 8));

    QPainterPath chevron;
    chevron.moveTo(490, 76);
    chevron.lineTo(482, 86);
    chevron.lineTo(490, 96);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    QTransform mirror;
    mirror.translate(586 * 2, 0);
    mirror.scale(-1, 1);
    p.drawPath(mirror.map(chevron));
}

void words(QPainter& p)
{
    QFont font = pictureFont(40);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath outline;
    outline.addText(QPointF(40, 80), font, productName);
    drawHeavyWords(p, outline, 40, 50, QPointF(2, 3));

    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(42, 98, 44, 4), 2, 2);

    // The features on a faint band, like a label under the name.
    QFont small = pictureFont(17);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const qreal advance = QFontMetricsF(small).horizontalAdvance(featureLine);
    p.setBrush(QColor(255, 255, 255, 34));
    p.drawRoundedRect(QRectF(36, 114, advance + 16, 32), 16, 16);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 240));
    p.drawText(QPointF(44, 136), featureLine);
}

constexpr int backgroundWidth = 1920;
constexpr int backgroundHeight = 1080;
// Both sides are whole multiples of the pattern's period, so the picture repeats without a seam.
constexpr int period = 120;
static_assert(backgroundWidth % period == 0 && backgroundHeight % period == 0);

const QColor ground(0xF3F5F8);
const QColor lightBand(0xFCFDFE);
const QColor latticeLine(0xE2E8F0);

} // namespace

QString siteArtworkTexts()
{
    return productName + featureLine;
}

QImage drawToolBanner()
{
    QImage image(bannerWidth, bannerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);
    bannerGround(p);
    carousel(p);
    words(p);
    return image;
}

QImage drawSampleBackground()
{
    QImage image(backgroundWidth, backgroundHeight, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);

    // Soft light bands rising to the right, one every period along each side.
    QLinearGradient bands(QPointF(0, 0), QPointF(period / 2.0, period / 2.0));
    bands.setSpread(QGradient::RepeatSpread);
    bands.setColorAt(0.2, ground);
    bands.setColorAt(0.4, lightBand);
    bands.setColorAt(0.6, lightBand);
    bands.setColorAt(0.8, ground);
    p.fillRect(image.rect(), bands);

    // Thin lines falling to the right cross the bands into a faint lattice; each runs past both
    // edges, so that no line end falls inside the picture.
    p.setPen(QPen(latticeLine, 1));
    for (int start = -backgroundHeight - period; start < backgroundWidth + period; start += period)
        p.drawLine(QPointF(start - period, -period),
                   QPointF(start + backgroundHeight + period, backgroundHeight + period));
    return image;
}
