// Draws the marks the skins show inside their indicators, at one and two device pixels a point:
// tick.png, the white tick of a checked box, 11 x 11 points. Run by the build, which carries
// the pictures beside the skins.
//   pelmora-draw-skin-marks FOLDER
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cstdio>

namespace {

bool drawTick(const QDir& folder, int scale)
{
    QImage image(11 * scale, 11 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{QPointF(2.3, 5.6), QPointF(4.6, 7.9), QPointF(8.8, 3.1)});
    painter.end();
    const QString name = scale == 1 ? QStringLiteral("tick.png") : QStringLiteral("tick@%1x.png").arg(scale);
    return image.save(folder.filePath(name));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-draw-skin-marks FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    return drawTick(folder, 1) && drawTick(folder, 2) ? 0 : 1;
}
