#pragma once

#include "files/file_failure.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A small file read whole: at most `limit` bytes and one more, so that the caller can tell a
// file larger than it takes without reading all of it. Only a regular file is read (a link to one
// is followed); a FIFO or a device could keep the reader waiting without end and is refused
// without being read. Why, when nothing could be read.
struct SmallFileRead {
    std::string bytes;
    std::optional<FileFailure> failure;
};
SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t limit);
