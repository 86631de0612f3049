#pragma once

#include "files/file_failure.h"

#include <string>

// The failure of a Windows call (GetLastError), its kind read from the code and its phrase from
// the system's message, in UTF-8, without its closing full stop.
FileFailure windowsFileFailure(unsigned long error);

// UTF-16 text, such as a path, as UTF-8.
std::string utf8Of(const std::wstring& text);
