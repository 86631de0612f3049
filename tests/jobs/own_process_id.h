#pragma once

// The calling process's number, for the tests' worker programs.
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

inline unsigned long ownProcessId()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}
