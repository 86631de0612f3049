#pragma once

#include <filesystem>

// True when the path is one or more plain names: no root, no drive, no "." or "..", no empty part.
inline bool isPlainRelativePath(const std::filesystem::path& path)
{
    if (path.empty() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const std::filesystem::path& part : path)
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}
