#pragma once

#include "jobs/worker_protocol.h"

#include <gd.h>

#include <filesystem>
#include <optional>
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

// The picture encoded as `format` with the encoder's default settings; nothing when that fails.
// A GIF holds a copy of the picture reduced to a palette; the picture is left as it was.
std::optional<std::string> encodePicture(gdImagePtr picture, PictureFormat format);

// Replaces the file with one holding the bytes, unless the path is blank as transcodeImage says:
// written whole or not at all (files/whole_file.h), so no truncated picture stays behind and a
// link planted in the file's place is replaced, never written through. A file that cannot be
// written is left as it was.
void writePictureFile(const std::filesystem::path& path, const std::string& bytes);
