/*
 * Linux answers for the worker tests: the worker program sits beside this test's executable, found
 * through /proc/self/exe, and a worker counts as killed when it left no exit status and ended by
 * SIGKILL.
 */
#include "tests/jobs/worker_test_platform.h"

#include <csignal>
#include <cerrno>
#include <filesystem>

std::string testWorkerPath() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pelmora-test-worker").string(); }

// Signal 0 sends nothing and only checks; any error but ESRCH, such as EPERM, still means the
// process exists.
bool processRuns(unsigned long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

bool endedByKill(const WorkerExit& exit) { return !exit.exited && exit.signal == SIGKILL; }

std::vector<std::string> relativeProgramNames() { return {"pelmora-test-worker", "./pelmora-test-worker", "bin/pelmora-test-worker", ""}; }

std::string crashReason() { return "the worker was ended by signal " + std::to_string(SIGSEGV); }

std::string programSuffix() { return ""; }

std::string startCall() { return "posix_spawn"; }
