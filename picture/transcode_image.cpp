#include "picture/transcode_image.h"

#include "picture/image_header.h"

#include <gd.h>
#include <tiffio.h>

#include <climits>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace {

struct ImageDeleter {
    void operator()(gdImagePtr image) const { gdImageDestroy(image); }
};
using Image = std::unique_ptr<gdImage, ImageDeleter>;

struct GdFree {
    void operator()(void* memory) const { gdFree(memory); }
};
using GdMemory = std::unique_ptr<void, GdFree>;

void discardMessage(int, const char*, va_list) {}

// libgd reports through a process-wide handler, and libtiff, which libgd leaves at its
// defaults, through its own; a bad picture is an ordinary result here, not something to print.
void silenceImageLibraries()
{
    static const bool silenced = [] {
        gdSetErrorMethod(discardMessage);
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

Image decode(ImageKind kind, std::string_view source)
{
    // libgd's memory readers take a mutable pointer but only read through it.
    void* data = const_cast<char*>(source.data());
    const int size = static_cast<int>(source.size());
    switch (kind) {
    case ImageKind::Png: return Image(gdImageCreateFromPngPtr(size, data));
    case ImageKind::Jpeg: return Image(gdImageCreateFromJpegPtr(size, data));
    case ImageKind::Gif: return Image(gdImageCreateFromGifPtr(size, data));
    case ImageKind::Bmp: return Image(gdImageCreateFromBmpPtr(size, data));
    case ImageKind::Webp: return Image(gdImageCreateFromWebpPtr(size, data));
    case ImageKind::Tiff: return Image(gdImageCreateFromTiffPtr(size, data));
    }
    return nullptr;
}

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

std::optional<std::string> encode(gdImagePtr image, int format)
{
    int size = 0;
    GdMemory bytes;
    switch (static_cast<ImageFormat>(format)) {
    case ImageFormat::Bmp: bytes.reset(gdImageBmpPtr(image, &size, 0)); break;
    case ImageFormat::Jpeg: bytes.reset(gdImageJpegPtr(image, &size, -1)); break;
    case ImageFormat::Gif:
        if (reduceToPalette(image))
            bytes.reset(gdImageGifPtr(image, &size));
        break;
    case ImageFormat::Tiff: bytes.reset(gdImageTiffPtr(image, &size)); break;
    case ImageFormat::Png: bytes.reset(gdImagePngPtr(image, &size)); break;
    }
    if (!bytes || size <= 0)
        return std::nullopt;
    return std::string(static_cast<const char*>(bytes.get()), static_cast<std::size_t>(size));
}

// True when the path holds more than ASCII spaces and full-width spaces (GBK A1 A1).
bool hasNonBlank(std::string_view path)
{
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == ' ')
            at += 1;
        else if (path.substr(at, 2) == "\xA1\xA1")
            at += 2;
        else
            return true;
    }
    return false;
}

// Replaces the file's content. A file that cannot be opened is left as it is; one that was
// opened but not completely written is removed, so no truncated picture stays behind.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

} // namespace

bool transcodeImage(std::string_view source, int format, const GbkText* outputPath, std::string* encoded)
{
    silenceImageLibraries();
    if (format < static_cast<int>(ImageFormat::Bmp) || format > static_cast<int>(ImageFormat::Png))
        return false;
    if (source.size() > INT_MAX)
        return false;
    const std::optional<ImageHeader> header = readImageHeader(source);
    if (!header || !withinDecodeBound(*header))
        return false;
    const Image image = decode(header->kind, source);
    if (!image)
        return false;
    std::optional<std::string> bytes = encode(image.get(), format);
    if (!bytes)
        return false;
    if (outputPath && hasNonBlank(*outputPath))
        writeFile(gbkToUtf8(*outputPath), *bytes);
    if (encoded)
        *encoded = std::move(*bytes);
    return true;
}
