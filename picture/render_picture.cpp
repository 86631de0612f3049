#include "picture/render_picture.h"

#include "picture/decode_picture.h"

#include <new>

std::optional<Pixels> renderPicture(gdImagePtr picture, PictureSize size)
{
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const GdImage target(gdImageCreateTrueColor(width, height));
    if (!target)
        return std::nullopt;
    // Each resampled pixel, alpha included, replaces the target's instead of being blended
    // onto its black.
    gdImageAlphaBlending(target.get(), 0);
    gdImageSaveAlpha(target.get(), 1);
    gdImageCopyResampled(target.get(), picture, 0, 0, 0, 0, width, height, gdImageSX(picture), gdImageSY(picture));

    Pixels pixels{size, {}};
    try {
        pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    char* out = pixels.rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int pixel = gdImageTrueColorPixel(target.get(), x, y);
            // libgd's alpha runs from 0 (opaque) to 127 (transparent).
            const int alpha = 255 - (gdTrueColorGetAlpha(pixel) * 255 + gdAlphaMax / 2) / gdAlphaMax;
            *out++ = static_cast<char>(gdTrueColorGetRed(pixel));
            *out++ = static_cast<char>(gdTrueColorGetGreen(pixel));
            *out++ = static_cast<char>(gdTrueColorGetBlue(pixel));
            *out++ = static_cast<char>(alpha);
        }
    }
    return pixels;
}
