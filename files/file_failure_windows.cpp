/*
 * Gives the Windows failure of a Win32 error code. The kind comes from a switch over known codes,
 * and the phrase comes from the system's message table converted to UTF-8.
 */
#include "files/windows_file_failure.h"

#include <windows.h>

#include <string>

// The first call only measures the UTF-8 size and the second fills a string of exactly that size.
// An empty input returns at once.
std::string utf8Of(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

namespace {

std::string messageOf(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the system has no text for the code, the phrase becomes "error" followed by the number.
    std::wstring reason = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    // Trailing line ends and periods are stripped, so "Access is denied.\r\n" becomes "Access is
    // denied", like the short phrases used elsewhere.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return utf8Of(reason);
}

FileProblem problemOf(DWORD error)
{
    // Any code not listed here is Other and keeps only the system's phrase.
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileProblem::NoSpace;
    case ERROR_ACCESS_DENIED: return FileProblem::NoPermission;
    case ERROR_WRITE_PROTECT: return FileProblem::ReadOnlyDisk;
    case ERROR_FILE_TOO_LARGE: return FileProblem::SizeLimit;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileProblem::Missing;
    case ERROR_CANT_RESOLVE_FILENAME: return FileProblem::LinkLoop;
    case ERROR_FILENAME_EXCED_RANGE: return FileProblem::NameTooLong;
    default: return FileProblem::Other;
    }
}

} // namespace

FileFailure windowsFileFailure(unsigned long error) { return {problemOf(error), messageOf(error)}; }
