/*
 * Provides the Windows readSmallFile with the standard library. It checks the path's status first,
 * refusing folders and anything that is not a regular file, then reads up to limit + 1 bytes in
 * one call.
 */
#include "files/small_file.h"

#include <fstream>
#include <system_error>

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return {{}, fileFailureOf(error)};
    if (std::filesystem::is_directory(status))
        return {{}, FileFailure{FileProblem::Folder, "it is a folder, not a regular file"}};
    if (!std::filesystem::is_regular_file(status))
        return {{}, FileFailure{FileProblem::Other, "it is not a regular file"}};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {{}, FileFailure{FileProblem::Other, "it cannot be opened"}};
    SmallFileRead read;
    // The buffer always takes limit + 1 bytes, whatever the file's size.
    read.bytes.resize(limit + 1);
    file.read(read.bytes.data(), static_cast<std::streamsize>(read.bytes.size()));
    if (file.bad())
        return {{}, FileFailure{FileProblem::Other, "it cannot be read"}};
    // A short read at end of file sets eof and fail but not bad, so it is no failure. gcount keeps
    // only the bytes that arrived.
    read.bytes.resize(static_cast<std::size_t>(file.gcount()));
    return read;
}
