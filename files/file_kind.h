#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

// Why a file of this mode is none to read or replace: it is no regular file.
inline std::optional<std::string> notRegularFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return std::nullopt;
}
