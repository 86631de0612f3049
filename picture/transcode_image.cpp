#include "picture/transcode_image.h"

#include "picture/decode_picture.h"
#include "picture/palette_reduction.h"
#include "files/whole_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct GdFree {
    void operator()(void* memory) const { gdFree(memory); }
};
using GdMemory = std::unique_ptr<void, GdFree>;

// GIF holds at most 256 colours and no alpha: the picture's colours are reduced to a palette
// (picture/palette_reduction.h), and pixels that are mostly see-through become the GIF's one
// transparent colour instead of showing whatever colour is stored under them (a transparent
// arrow on a black square). The picture itself is left as it is.
GdImage paletteCopy(gdImagePtr image)
{
    if (!gdImageTrueColor(image))
        return GdImage(gdImageClone(image));
    const int width = gdImageSX(image);
    const int height = gdImageSY(image);
    std::vector<bool> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool anyClear = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (gdTrueColorGetAlpha(gdImageTrueColorPixel(image, x, y)) >= gdAlphaMax / 2)
                anyClear = clear[static_cast<std::size_t>(y) * width + x] = true;
    const int colours = anyClear ? gdMaxColors - 1 : gdMaxColors;
    const PalettePicture reduced = reduceColours(image, colours, anyClear ? clear : std::vector<bool>());

    GdImage copy(gdImageCreate(width, height));
    if (!copy)
        return nullptr;
    for (const PalettePicture::Colour& colour : reduced.palette)
        gdImageColorAllocate(copy.get(), colour.red, colour.green, colour.blue);
    if (anyClear) {
        // The transparent colour takes the index after the palette's last.
        while (gdImageColorsTotal(copy.get()) < colours)
            gdImageColorAllocate(copy.get(), 0, 0, 0);
        gdImageColorTransparent(copy.get(), gdImageColorAllocate(copy.get(), 255, 255, 255));
    }
    for (int y = 0; y < height; ++y)
        std::copy_n(reduced.indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width, copy->pixels[y]);
    return copy;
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
        if (const GdImage reduced = paletteCopy(image))
            bytes.reset(gdImageGifPtr(reduced.get(), &size));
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
