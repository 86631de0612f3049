#include "app/own_limits.h"

#include "picture/picture_worker_limits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace {

// A limit the parent already set lower stays as it is.
void limit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit value{soft, hard};
    rlimit current{};
    if (getrlimit(resource, &current) == 0) {
        value.rlim_max = std::min(value.rlim_max, current.rlim_max);
        value.rlim_cur = std::min(value.rlim_cur, value.rlim_max);
    }
    setrlimit(resource, &value);
}

} // namespace

void limitOwnResources()
{
    // SIGXCPU at the limit, and SIGKILL a second later should SIGXCPU not end it.
    limit(RLIMIT_CPU, pictureWorkerCpuSeconds, pictureWorkerCpuSeconds + 1);
    // A crash on a hostile picture leaves no core file behind.
    limit(RLIMIT_CORE, 0, 0);
#ifndef __SANITIZE_ADDRESS__
    limit(RLIMIT_AS, pictureWorkerAddressSpaceBytes, pictureWorkerAddressSpaceBytes);
#endif
}

void yieldToAnswers() { setpriority(PRIO_PROCESS, 0, 10); }
