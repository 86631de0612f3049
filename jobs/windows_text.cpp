/*
 * Converts between UTF-8 and the system's UTF-16, each by asking for the size with a null buffer
 * and then filling a string of exactly that size, and phrases a Windows error code as text.
 */
#include "jobs/windows_text.h"

std::optional<std::wstring> wideFromUtf8(std::string_view utf8)
{
    // Empty input is answered here, since a zero-length conversion call fails and would read as
    // invalid UTF-8.
    if (utf8.empty())
        return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string windowsFailure(std::string_view call, DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
    // The system allocated the buffer because of FORMAT_MESSAGE_ALLOCATE_BUFFER, so LocalFree
    // releases it.
    LocalFree(text);
    // System messages end in a line break, trimmed here; when there is no message at all, the
    // error number is given instead.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return std::string(call) + ": " + (reason.empty() ? "error " + std::to_string(error) : utf8FromWide(reason));
}
