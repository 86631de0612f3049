// Windows has no O_NOFOLLOW: the fresh file is made with CREATE_NEW (which never opens what is
// there) and moved over the target with MoveFileExW, which replaces a symbolic link or a
// junction itself instead of what it points at.
#include "files/whole_file.h"

#include "files/plain_relative_path.h"
#include "files/temporary_name.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

std::string utf8Of(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string reasonOf(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return utf8Of(reason);
}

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

// What is in the target's place: nothing, a file or a link (both replaced), or a refusal.
std::optional<std::string> refusalOf(const std::filesystem::path& target)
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
    case FILE_TYPE_PIPE: return "it is a pipe, not a regular file";
    default: return "it is a device, not a regular file";
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(existing.get(), &information))
        return reasonOf(GetLastError());
    const DWORD attributes = information.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return "it is a folder, not a regular file";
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

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    if (target.filename().empty())
        return target.empty() ? "the file name is empty" : "the path ends in a folder, not a file name";
    if (std::optional<std::string> refusal = refusalOf(target))
        return refusal;

    std::filesystem::path temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        std::array<unsigned char, 12> random{};
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random.data(), static_cast<ULONG>(random.size()),
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return "no random name for the file";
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
std::optional<std::string> writeWholeFileWithin(const std::filesystem::path& folder,
                                                const std::filesystem::path& relative, std::string_view bytes)
{
    if (!isPlainRelativePath(relative))
        return utf8Of(relative.wstring()) + " is not a path inside the folder";
    std::filesystem::path walked;
    for (const std::filesystem::path& part : relative.parent_path()) {
        walked /= part;
        const std::filesystem::path path = folder / walked;
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return utf8Of(walked.wstring()) + ": " + reasonOf(GetLastError());
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return utf8Of(walked.wstring()) + ": " + reasonOf(GetLastError());
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return utf8Of(walked.wstring()) + " is a symbolic link, not a folder";
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return utf8Of(walked.wstring()) + ": " + reasonOf(ERROR_DIRECTORY);
    }
    return writeWholeFile(folder / relative, bytes);
}
