#include "assets/tools/app_icon.h"

#include "assets/tools/logo.h"

#include <QPainter>

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Below 32 pixels the emblem's details only blur: the small drawing, scaled from 16.
    if (size < 32) {
        p.scale(size / 16.0, size / 16.0);
        paintSmallLogo(p);
    } else {
        p.scale(size / 100.0, size / 100.0);
        paintLogo(p);
    }
    return image;
}
