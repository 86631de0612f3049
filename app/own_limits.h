#pragma once

// Puts pelmora-picture-worker under its CPU-time and memory limits (picture/picture_worker_limits.h)
// before it reads its request, and keeps a crash from leaving a core file behind. On Linux it
// sets them itself; on Windows this does nothing: the window's job object holds them from the
// worker's first instruction (jobs/worker_process_windows.cpp).
void limitOwnResources();

// Lowers the worker's scheduling priority once it has answered: the cache copies it then writes
// give way to the window and to the next worker's answer on a busy processor.
void yieldToAnswers();
