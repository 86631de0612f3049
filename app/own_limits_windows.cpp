#include "app/own_limits.h"

#include <windows.h>

// The CPU-time and memory limits are the job object's, set by the window before the worker runs
// its first instruction; a process cannot set its own. What is left is the crash: no error box
// waiting for a click that no one sees, no box for a missing file or drive.
void limitOwnResources() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX); }
