#pragma once

// Whether the test runs under Wine rather than on Windows itself: Wine's ntdll has a function of
// its own that tells its version. Tests skip with this only where Wine lacks what they check.
#ifdef _WIN32
#include "tests/support/windows_header.h"

inline bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }
#else
inline bool underWine() { return false; }
#endif
