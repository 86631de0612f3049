#include "picture/transcode_image.h"

#include "picture/decode_picture.h"
#include "files/whole_file.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct GdFree {
    void operator()(void* memory) const { gdFree(memory); }
};
using GdMemory = std::unique_ptr<void, GdFree>;

// GIF holds at most 256 colours. libjpeg's median cut with Floyd-Steinberg dithering keeps
// photographs smooth at a fraction of the cost of the neural-net quantiser. The palette has no
// alpha, so pixels that are mostly see-through become the GIF's one transparent colour instead
// of showing whatever colour is stored under them (a transparent arrow on a black square).
bool reduceToPalette(gdImagePtr image)
{
    if (!gdImageTrueColor(image))
        return true;
    const int width = gdImageSX(image);
    const int height = gdImageSY(image);
    std::vector<bool> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool anyClear = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (gdTrueColorGetAlpha(gdImageTrueColorPixel(image, x, y)) >= gdAlphaMax / 2)
                anyClear = clear[static_cast<std::size_t>(y) * width + x] = true;

    gdImageTrueColorToPaletteSetMethod(image, GD_QUANT_JQUANT, 0);
    if (gdImageTrueColorToPalette(image, 1, anyClear ? gdMaxColors - 1 : gdMaxColors) == 0)
        return false;
    if (!anyClear)
        return true;
    const int transparent = gdImageColorAllocate(image, 255, 255, 255);
    if (transparent < 0)
        return true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (clear[static_cast<std::size_t>(y) * width + x])
                gdImageSetPixel(image, x, y, transparent);
    gdImageColorTransparent(image, transparent);
    return true;
}

} // namespace

std::optional<std::string> encodePicture(gdImagePtr image, PictureFormat format)
{
    int size = 0;
    GdMemory bytes;
    switch (format) {
    case PictureFormat::Bmp: bytes.reset(gdImageBmpPtr(image, &size, 0)); break;
    case PictureFormat::Jpeg: bytes.reset(gdImageJpegPtr(image, &size, -1)); break;
    case PictureFormat::Gif:
        if (reduceToPalette(image))
            bytes.reset(gdImageGifPtr(image, &size));
        break;
    case PictureFormat::Tiff: bytes.reset(gdImageTiffPtr(image, &size)); break;
    case PictureFormat::Png:
        // PNG holds alpha: see-through parts stay see-through instead of showing the colour
        // stored under them.
        gdImageSaveAlpha(image, 1);
        bytes.reset(gdImagePngPtr(image, &size));
        break;
    }
    if (!bytes || size <= 0)
        return std::nullopt;
    return std::string(static_cast<const char*>(bytes.get()), static_cast<std::size_t>(size));
}

namespace {

// True when the path holds more than ASCII spaces and full-width spaces (U+3000 in UTF-8).
bool hasNonBlank(std::string_view path)
{
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == ' ')
            at += 1;
        else if (path.substr(at, 3) == "\xE3\x80\x80")
            at += 3;
        else
            return true;
    }
    return false;
}

} // namespace

void writePictureFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The name as UTF-8 on both systems (Windows keeps it as UTF-16).
    const std::u8string name = path.u8string();
    if (hasNonBlank(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())))
        writeWholeFile(path, bytes);
}

bool transcodeImage(std::string_view source, PictureFormat format, const std::filesystem::path* outputPath,
                    std::string* encoded)
{
    if (format < PictureFormat::Bmp || format > PictureFormat::Png)
        return false;
    const GdImage image = decodePicture(source);
    if (!image)
        return false;
    std::optional<std::string> bytes = encodePicture(image.get(), format);
    if (!bytes)
        return false;
    if (outputPath)
        writePictureFile(*outputPath, *bytes);
    if (encoded)
        *encoded = std::move(*bytes);
    return true;
}
