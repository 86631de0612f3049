#include "assets/tools/sample_posters.h"

#include "assets/tools/picture_fonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int width = 1920;
constexpr int height = 500;
constexpr qreal middle = width / 2.0;

const QString title = QStringLiteral("示例海报");
const QString sizeLine = QStringLiteral("1920 × 500");

struct Tones {
    QColor from;
    QColor to;
};

// Coral, teal and indigo: three posters told apart at a glance.
const Tones posterTones[samplePosterCount] = {
    {QColor(0xF0616D), QColor(0xF9A66C)},
    {QColor(0x0E8F86), QColor(0x45C49A)},
    {QColor(0x4338CA), QColor(0x8B5CF6)},
};

void background(QPainter& p, const Tones& tones)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(width, height));
    gradient.setColorAt(0, tones.from);
    gradient.setColorAt(1, tones.to);
    p.fillRect(QRectF(0, 0, width, height), gradient);

    // Light falling on the shop column.
    QRadialGradient glow(QPointF(middle, height * 0.45), 620);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, width, height), glow);
}

// Large soft circles and a few dots on the sides: narrow screens cut them off, so they are
// decoration only.
void ornaments(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPointF(170, 90), 260, 260);
    p.drawEllipse(QPointF(1790, 440), 280, 280);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawEllipse(QPointF(390, 460), 120, 120);
    p.drawEllipse(QPointF(1560, 70), 140, 140);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), 3));
    p.drawEllipse(QPointF(1610, 300), 46, 46);
    p.drawEllipse(QPointF(300, 250), 30, 30);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF dot : {QPointF(420, 150), QPointF(455, 185), QPointF(1470, 380), QPointF(1505, 345),
                              QPointF(1690, 170), QPointF(230, 400)})
        p.drawEllipse(dot, 5, 5);
}

// A thin frame around the words, as a designer marks where the real artwork goes.
void frame(QPainter& p)
{
    const QRectF area(middle - 400, 95, 800, 310);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawRoundedRect(area, 18, 18);
}

// The headline with a soft shadow. The font has no bold face, so the weight comes from
// stroking the outline.
void headline(QPainter& p, qreal baselineY, int pixelSize, const QString& words)
{
    QFont font = pictureFont(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath outline;
    outline.addText(QPointF(0, baselineY), font, words);
    outline.translate(middle - outline.boundingRect().center().x(), 0);
    drawHeavyWords(p, outline, pixelSize, 40, QPointF(3, 4));
}

void centredLine(QPainter& p, qreal baselineY, int pixelSize, qreal letterSpacing, const QColor& colour,
                 const QString& words)
{
    QFont font = pictureFont(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(words) - letterSpacing;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(middle - advance / 2, baselineY), words);
}

} // namespace

QString samplePosterTexts()
{
    return title + sizeLine + QStringLiteral("0123456789");
}

QImage drawSamplePoster(int number)
{
    if (number < 1 || number > samplePosterCount)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    background(p, posterTones[number - 1]);
    ornaments(p);
    frame(p);

    headline(p, 262, 120, title + QLatin1Char(' ') + QString::number(number));
    p.fillRect(QRectF(middle - 36, 296, 72, 4), QColor(255, 255, 255, 220));
    centredLine(p, 356, 32, 4, QColor(255, 255, 255, 225), sizeLine);
    return image;
}
