/*
 * Builds the text for a failed system call: FormatMessageW allocates and fills the system's
 * message, which is trimmed and converted to UTF-8.
 */
#include "platform/windows/failure_text.h"

#include "platform/windows/utf16.h"

#include <windows.h>

std::string windowsFailure(std::string_view call, unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // Trailing dots go too, so the reason ends without punctuation.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    return std::string(call) + ": " + (reason.empty() ? "error " + std::to_string(error) : utf8FromWide(reason));
}
