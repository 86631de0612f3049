#pragma once

#include "jobs/worker_process.h"

#include <string>
#include <vector>

// What the tests of worker processes say differently on each system.

// The test worker program (test_worker.cpp) beside the running test, as WorkerProcess::start
// takes a path.
std::string testWorkerPath();

// Whether a process with this id still runs (a worker ended and reaped does not).
bool processRuns(unsigned long pid);

// Whether the worker was ended by WorkerProcess::kill.
bool endedByKill(const WorkerExit& exit);

// Names of the test worker that are not absolute paths on this system.
std::vector<std::string> relativeProgramNames();

// The reason runWorker gives for a worker that wrote through a null pointer.
std::string crashReason();

// A program's file name suffix: "" or ".exe".
std::string programSuffix();

// The call whose failure WorkerProcess::start reports for a program it cannot run.
std::string startCall();
