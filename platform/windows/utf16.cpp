/*
 * Converts between UTF-8 and UTF-16 with the system's two-call pattern: the first call, given no
 * buffer, returns the length needed, and the second fills a buffer of exactly that size.
 */
#include "platform/windows/utf16.h"

#include <windows.h>

std::optional<std::wstring> wideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return std::wstring();
    // MB_ERR_INVALID_CHARS makes invalid bytes fail with 0 instead of being replaced.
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
