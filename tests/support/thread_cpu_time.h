#pragma once

#include <chrono>

#ifdef _WIN32
#include "tests/support/windows_header.h"
#else
#include <time.h>
#endif

// The CPU time the calling thread has used so far. What a piece of work costs, measured this
// way, does not grow when other programs keep the machine's cores busy, as the time on the
// clock does.
inline std::chrono::nanoseconds threadCpuTime()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return {};
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100); // in units of 100 ns
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
}
