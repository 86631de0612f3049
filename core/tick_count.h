#pragma once

#include <cstdint>

// The real tick source of RandomToken: milliseconds of the monotonic clock, wrapping at 32
// bits like the system tick count. The core itself only ever calls an injected source.
std::uint32_t systemTickCount();
