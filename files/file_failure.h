#pragma once

#include <string>
#include <system_error>

// Why a file could not be read or written. The kind names the common cases, which the window
// says in Chinese (chineseFileReason); the English phrase beside it is what pelmora-cli prints
// and the window logs.
enum class FileProblem {
    Other,          // the English phrase alone says what
    NoSpace,        // the disk or the owner's quota is full
    NoPermission,   // the system refuses this user the file or its folder
    ReadOnlyDisk,   // the file system is mounted read-only
    SizeLimit,      // past the largest file this program may write (ulimit -f) or the file system holds
    Missing,        // the file, or a folder on its way, is not there
    Folder,         // a folder where a file is expected
    LinkLoop,       // too many symbolic links on the way
    Fifo,           // a FIFO (a pipe) where a file is expected
    Device,         // a device where a file is expected
    Socket,         // a socket where a file is expected
    ReadOnlyFile,   // a file made read-only, which is not replaced
    NameTooLong,    // the name, or the whole path, is longer than the system takes
};

struct FileFailure {
    FileProblem problem = FileProblem::Other;
    std::string reason; // a short English phrase: "No space left on device", "it is read-only"

    bool operator==(const FileFailure&) const = default;
};

// The failure of a system call, its kind read from the error's portable condition and its
// phrase from the system ("No such file or directory").
FileFailure fileFailureOf(const std::error_code& error);
// The failure a POSIX call reported through errno.
inline FileFailure fileFailureOfErrno(int error) { return fileFailureOf(std::error_code(error, std::generic_category())); }

// The reason as the window's boxes give it, in UTF-8: Chinese for the kinds above, the English
// phrase for the rest.
std::string chineseFileReason(const FileFailure& failure);
