#include "app/own_limits.h"

#include <windows.h>

// Nothing to do: the job object the window starts the worker in holds its CPU-time and memory
// limits from its first instruction (jobs/worker_process_windows.cpp), and a process cannot set
// them for itself. A crash ends it without a box (jobs/worker_start_windows.cpp).
void limitOwnResources() {}

void yieldToAnswers() { SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS); }
