/*
 * Encodes a QImage as GIF bytes with libgd. It copies the pixels into a truecolor gdImage, reduces
 * that to a palette of at most 256 colours and writes the GIF into memory. Any step that fails
 * returns an empty QByteArray. The unique_ptr deleters free the gd image and buffer on every
 * return.
 */
#include "assets/tools/gif_file.h"

#include <QImage>

#include <gd.h>

#include <memory>

namespace {

struct GdImageDeleter {
    void operator()(gdImage* image) const { gdImageDestroy(image); }
};

struct GdMemoryDeleter {
    void operator()(void* bytes) const { gdFree(bytes); }
};

} // namespace

QByteArray encodeGif(const QImage& image)
{
    // GIF has no partial transparency: flatten to opaque RGB first.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::unique_ptr<gdImage, GdImageDeleter> canvas(gdImageCreateTrueColor(rgb.width(), rgb.height()));
    if (!canvas)
        return {};

    for (int y = 0; y < rgb.height(); ++y) {
        // An RGB32 scan line holds one QRgb per pixel; only its red, green and blue are copied.
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            gdImageSetPixel(canvas.get(), x, y, gdTrueColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    // Dithering is on, and zero from libgd means the palette conversion failed.
    if (gdImageTrueColorToPalette(canvas.get(), 1, 256) == 0)
        return {};

    int size = 0;
    std::unique_ptr<void, GdMemoryDeleter> bytes(gdImageGifPtr(canvas.get(), &size));
    if (!bytes || size <= 0)
        return {};
    // QByteArray copies the bytes before the deleter frees libgd's buffer.
    return QByteArray(static_cast<const char*>(bytes.get()), size);
}
