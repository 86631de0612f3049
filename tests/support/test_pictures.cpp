#include "tests/support/test_pictures.h"

#include <gd.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

using Pattern = std::function<int(int x, int y)>;

std::string encoded(int width, int height, const std::function<void*(gdImagePtr, int*)>& encode,
                    const Pattern& pattern = {})
{
    gdImagePtr image = gdImageCreateTrueColor(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gdImageSetPixel(image, x, y,
                            pattern ? pattern(x, y) : gdTrueColor((x * 255) / width, (y * 255) / height, (x ^ y) & 0xFF));
    int size = 0;
    void* bytes = encode(image, &size);
    std::string result = bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
    gdFree(bytes);
    gdImageDestroy(image);
    return result;
}

} // namespace

std::string makePng(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImagePngPtr(image, size); });
}

std::string makeJpeg(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImageJpegPtr(image, size, 85); });
}

std::string makeGif(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) {
        gdImageTrueColorToPalette(image, 0, 256);
        return gdImageGifPtr(image, size);
    });
}

std::string makePhotoLikePng(int width, int height)
{
    std::uint32_t noise = 12345;
    const Pattern photo = [&](int x, int y) {
        noise = noise * 1664525u + 1013904223u;
        const int grain = static_cast<int>((noise >> 24) % 24) - 12;
        const auto channel = [&](int value) { return std::clamp(value + grain, 0, 255); };
        return gdTrueColor(channel(80 + (x * 150) / width), channel(60 + (y * 170) / height),
                           channel(200 - ((x + y) * 120) / (width + height)));
    };
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImagePngPtr(image, size); }, photo);
}
