#pragma once

#include <gd.h>

#include <memory>
#include <string_view>

struct GdImageDeleter {
    void operator()(gdImagePtr image) const { gdImageDestroy(image); }
};
using GdImage = std::unique_ptr<gdImage, GdImageDeleter>;

// Decodes an encoded picture (PNG, JPEG, GIF, BMP, WebP or TIFF) with libgd. Its header is read
// first and the picture refused before any decoder runs when it is no known container or beyond
// the decode bound (picture/image_header.h). Nothing when it is refused or does not decode.
// libgd's and libtiff's messages are silenced: a bad picture is an ordinary result.
GdImage decodePicture(std::string_view encoded);
