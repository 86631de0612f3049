#pragma once

#include "files/file_failure.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writes `bytes` as the whole content of `target`, or leaves everything as it was. The bytes go
// into a fresh file with a random name in the target's folder, flushed to the disk and then
// renamed over the target, so a reader sees the old file or the new one, never a part.
//   - A link in the target's place is replaced by the file, never written through; the links
//     of the folders above it are the caller's and are followed.
//   - A target that exists and is no regular file (a folder, a FIFO, a device) is refused, and
//     so is a file made read-only (no write bit for its owner; on Windows its read-only
//     attribute) or one this user may not write: a rename would replace it all the same.
//   - An existing file keeps its permission bits; a new one gets 0666 less the umask.
//   - A write that fails part-way (a full disk, the file size limit) removes the fresh file.
// Why, when nothing was written.
std::optional<FileFailure> writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

// Writes `bytes` as the file `relative` inside `folder`, making the folders on the way, as
// writeWholeFile does. `folder` is the caller's and is followed where it is a link; below it
// a link where a folder is expected is refused, not followed, so nothing lands outside `folder`.
// `relative` is made of plain names (no root, no "." or ".."). The reason when nothing was
// written; folders made before a failure stay.
std::optional<FileFailure> writeWholeFileWithin(const std::filesystem::path& folder,
                                                const std::filesystem::path& relative, std::string_view bytes);

// Makes a write past the process's file size limit (ulimit -f) fail with "File too large",
// which the writer above refuses as any failed write, instead of ending the program with
// SIGXFSZ and leaving the fresh file behind. Every program calls it before it writes anything.
void ignoreFileSizeSignal();
