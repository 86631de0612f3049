#pragma once

#include <optional>
#include <string>
#include <string_view>

// The system's UTF-16 and our UTF-8, both ways.

// UTF-8 as the system's UTF-16; nothing for bytes that are no UTF-8.
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);

// The system's UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromWide(std::wstring_view wide);
