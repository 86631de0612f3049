#include "picture/decode_picture.h"

#include "picture/image_header.h"

#include <tiffio.h>

#include <climits>
#include <cstdarg>
#include <optional>

namespace {

void discardMessage(int, const char*, va_list) {}

// libgd reports through a process-wide handler, and libtiff, which libgd leaves at its
// defaults, through its own.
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

} // namespace

GdImage decodePicture(std::string_view source)
{
    silenceImageLibraries();
    if (source.size() > INT_MAX)
        return nullptr;
    const std::optional<ImageHeader> header = readImageHeader(source);
    if (!header || !withinDecodeBound(*header))
        return nullptr;
    // libgd's memory readers take a mutable pointer but only read through it.
    void* data = const_cast<char*>(source.data());
    const int size = static_cast<int>(source.size());
    switch (header->kind) {
    case ImageKind::Png: return GdImage(gdImageCreateFromPngPtr(size, data));
    case ImageKind::Jpeg: return GdImage(gdImageCreateFromJpegPtr(size, data));
    case ImageKind::Gif: return GdImage(gdImageCreateFromGifPtr(size, data));
    case ImageKind::Bmp: return GdImage(gdImageCreateFromBmpPtr(size, data));
    case ImageKind::Webp: return GdImage(gdImageCreateFromWebpPtr(size, data));
    case ImageKind::Tiff: return GdImage(gdImageCreateFromTiffPtr(size, data));
    }
    return nullptr;
}
