#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// UTF-8 as the system's UTF-16; nothing for bytes that are no UTF-8.
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);

// The system's UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

// "call: the system's reason for error", in the system's language, as UTF-8.
std::string windowsFailure(std::string_view call, DWORD error);
