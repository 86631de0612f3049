#pragma once

// Whether the test runs under Wine rather than on Windows itself: Wine's ntdll has a function of
// its own that tells its version. Tests skip with this only where Wine lacks what they check.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

inline bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }
#else
inline bool underWine() { return false; }
#endif
