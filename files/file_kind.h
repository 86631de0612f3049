#pragma once

#include "files/file_failure.h"

#include <sys/stat.h>

#include <optional>

// Why a file of this mode is none to read or replace: it is no regular file.
inline std::optional<FileFailure> notRegularFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileFailure{FileProblem::Folder, "it is a folder, not a regular file"};
    if (S_ISFIFO(mode))
        return FileFailure{FileProblem::Fifo, "it is a FIFO, not a regular file"};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileFailure{FileProblem::Device, "it is a device, not a regular file"};
    if (S_ISSOCK(mode))
        return FileFailure{FileProblem::Socket, "it is a socket, not a regular file"};
    return std::nullopt;
}
