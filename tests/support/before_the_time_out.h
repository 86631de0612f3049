#pragma once

#include "jobs/worker_protocol.h"

#include <chrono>

// How long a test lets a transfer, or an action that must not wait for one, take before it
// calls it stuck: half a transfer's total time-out. Something that waited for a silent host
// until the time-out freed it goes past this; a busy machine that is merely slow does not come
// near it. Tests assert what ended a wait by its outcome, and use this only as the guard
// against one that waited for the time-out instead.
inline constexpr std::chrono::milliseconds beforeTheTimeOut{requestTotalTimeoutMs / 2};
