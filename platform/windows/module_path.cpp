#include "platform/windows/module_path.h"

#include <string>

std::filesystem::path moduleFilePath(HMODULE module, DWORD firstSize)
{
    // The longest path the system has, in characters, with its terminating null.
    constexpr std::size_t longestPath = 32768;
    std::wstring buffer(firstSize > 0 ? firstSize : 1, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A name cut short fills the whole buffer (and says ERROR_INSUFFICIENT_BUFFER).
        if (length < buffer.size() && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        if (buffer.size() >= longestPath)
            return {};
        buffer.resize(std::min(buffer.size() * 2, longestPath));
    }
}
