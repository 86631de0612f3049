#pragma once

#include "core/gbk_text.h"

#include <string>
#include <string_view>

// Target formats of transcodeImage, by number.
enum class ImageFormat { Bmp = 1, Jpeg = 2, Gif = 3, Tiff = 4, Png = 5 };

// Decodes an encoded picture (PNG, JPEG, GIF, BMP, WebP or TIFF, at most 16384 pixels on a
// side and 100 megapixels) and encodes it as `format` with the encoder's default settings.
// On success returns true, stores the bytes in `*encoded` when given, and writes them to
// `*outputPath` (GBK, used as given) unless that path is empty once ASCII and full-width
// spaces are trimmed from both ends; a file that cannot be written is not reported. Any
// other format number, a source that does not decode, or a failed encode return false and
// write nothing, leaving `*encoded` as it was.
bool transcodeImage(std::string_view source, int format, const GbkText* outputPath = nullptr,
                    std::string* encoded = nullptr);
