#pragma once

#include "web/worker_protocol.h"

#include <filesystem>
#include <string>
#include <string_view>

// Decodes an encoded picture (PNG, JPEG, GIF, BMP, WebP or TIFF, within the decode bound of
// picture/image_header.h) and encodes it as `format` with the encoder's default settings.
// On success returns true, stores the bytes in `*encoded` when given, and writes them to
// `*outputPath` (the file system's own name, used as given) unless that path is empty once
// ASCII spaces and full-width spaces (U+3000) are trimmed from both ends; a file that cannot
// be written is not reported. A format outside the five, a source that does not decode, or a
// failed encode return false and write nothing, leaving `*encoded` as it was.
bool transcodeImage(std::string_view source, PictureFormat format, const std::filesystem::path* outputPath = nullptr,
                    std::string* encoded = nullptr);
