// Windows has no O_NOFOLLOW: the fresh file is made with CREATE_NEW (which never opens what is
// there) and moved over the target with MoveFileExW, which replaces a symbolic link or a
// junction itself instead of what it points at.
#include "files/whole_file.h"

#include "files/plain_relative_path.h"
#include "files/temporary_name.h"
#include "files/windows_file_failure.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

FileFailure reasonOf(DWORD error) { return windowsFileFailure(error); }

// A handle closed when it goes.
class Handle final {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE handle_;
};

// What is in the target's place: nothing, a file or a link (both replaced), or a refusal. A
// read-only file is refused: MoveFileExW would fail on it only after the whole file is written.
std::optional<FileFailure> refusalOf(const std::filesystem::path& target)
{
    // Opened without any access and without following a link, only to see what it is.
    const Handle existing(CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                      nullptr));
    if (!existing.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        return reasonOf(error);
    }
    switch (GetFileType(existing.get())) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_PIPE: return FileFailure{FileProblem::Fifo, "it is a pipe, not a regular file"};
    default: return FileFailure{FileProblem::Device, "it is a device, not a regular file"};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(existing.get(), &information))
        return reasonOf(GetLastError());
    const DWORD attributes = information.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return std::nullopt; // a link, replaced whatever it points at
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileFailure{FileProblem::Folder, "it is a folder, not a regular file"};
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return FileFailure{FileProblem::ReadOnlyFile, "it is read-only"};
    return std::nullopt;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

std::optional<FileFailure> writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    if (target.filename().empty())
        return target.empty() ? FileFailure{FileProblem::Other, "the file name is empty"}
                              : FileFailure{FileProblem::Folder, "the path ends in a folder, not a file name"};
    if (std::optional<FileFailure> refusal = refusalOf(target))
        return refusal;

    std::filesystem::path temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        std::array<unsigned char, 12> random{};
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random.data(), static_cast<ULONG>(random.size()),
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return FileFailure{FileProblem::Other, "no random name for the file"};
        temporary = target.parent_path() / temporaryFileName(random);
        file = Handle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS)
            return reasonOf(GetLastError());
    }
    if (!file.valid())
        return reasonOf(ERROR_FILE_EXISTS);

    const bool written = writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close()
        && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        const DWORD error = GetLastError();
        file.close();
        DeleteFileW(temporary.c_str());
        return reasonOf(error);
    }
    return std::nullopt;
}

// Each folder is checked after it is made; unlike on Linux, a folder swapped for a link between
// the check and the write is not caught.
// The failure at a folder on the way, its path in front of the reason.
FileFailure atFolder(const std::filesystem::path& walked, FileFailure failure)
{
    failure.reason = utf8Of(walked.wstring()) + ": " + failure.reason;
    return failure;
}

std::optional<FileFailure> writeWholeFileWithin(const std::filesystem::path& folder,
                                                const std::filesystem::path& relative, std::string_view bytes)
{
    if (!isPlainRelativePath(relative))
        return FileFailure{FileProblem::Other, utf8Of(relative.wstring()) + " is not a path inside the folder"};
    std::filesystem::path walked;
    for (const std::filesystem::path& part : relative.parent_path()) {
        walked /= part;
        const std::filesystem::path path = folder / walked;
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return atFolder(walked, reasonOf(GetLastError()));
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return atFolder(walked, reasonOf(GetLastError()));
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return FileFailure{FileProblem::Other, utf8Of(walked.wstring()) + " is a symbolic link, not a folder"};
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return atFolder(walked, reasonOf(ERROR_DIRECTORY));
    }
    return writeWholeFile(folder / relative, bytes);
}

// Windows has no file size limit of a process and no SIGXFSZ.
void ignoreFileSizeSignal() {}
