#include "tests/jobs/worker_test_platform.h"

#include "platform/windows/module_path.h"

#include <windows.h>

std::string testWorkerPath()
{
    const std::u8string path = (moduleFilePath().parent_path() / "pelmora-test-worker.exe").u8string();
    return std::string(path.begin(), path.end());
}

bool processRuns(unsigned long pid)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

bool endedByKill(const WorkerExit& exit) { return !exit.exited && exit.killed; }

// A bare name, one relative to the current folder, one relative to the current drive's root and
// one relative to another drive's current folder.
std::vector<std::string> relativeProgramNames()
{
    return {"pelmora-test-worker.exe", ".\\pelmora-test-worker.exe", "bin\\pelmora-test-worker.exe",
            "\\pelmora-test-worker.exe", "/pelmora-test-worker.exe", "C:pelmora-test-worker.exe", ""};
}

std::string crashReason() { return "the worker ended with exception 0xC0000005"; }

std::string programSuffix() { return ".exe"; }

std::string startCall() { return "CreateProcessW"; }
