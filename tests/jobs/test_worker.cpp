// A worker program for the tests of starting, reading and ending workers: its request's first
// line says what it does, the rest is data.
//   echo            answers the rest of the request, byte for byte
//   write N         answers N bytes of a pattern (byte i is i % 251)
//   stderr N        writes N bytes to standard error, then answers "done"
//   spin            keeps the processor busy until it is ended
//   allocate MIB    takes MIB mebibytes in steps of one, touching every page; answers
//                   "allocated", or ends with status 3 when a step is refused
//   pid             answers its process id and a line break, then sleeps until it is ended
//   arguments       answers its arguments as the C runtime splits its command line, one a line
//   exit N          ends with status N
//   crash           writes through a null pointer
//   handle N NAME   (Windows) answers "open" when N is a handle of this process to a file whose
//                   path ends with NAME, else "closed"
//   leave PROGRAM   starts PROGRAM (this program) with "pid", answers that worker's process id
//                   once it has it, and ends at once, its own hold on that worker left behind
#include "jobs/worker_input.h"
#include "jobs/worker_start.h"
#include "jobs/worker_process.h"
#include "tests/jobs/own_process_id.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "platform/windows/utf16.h"

#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

// The program's arguments, as UTF-8 on every system.
std::vector<std::string> arguments([[maybe_unused]] int count, [[maybe_unused]] char** values)
{
#ifdef _WIN32
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    std::vector<std::string> utf8;
    for (int i = 0; i < wideCount; ++i)
        utf8.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return utf8;
#else
    return std::vector<std::string>(values, values + count);
#endif
}

[[noreturn]] void sleepUntilEnded()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// Ends without running destructors or closing what the process holds in the C++ way.
[[noreturn]] void endAtOnce(int status)
{
    std::fflush(stdout);
    std::_Exit(status);
}

int allocate(std::size_t mebibytes)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < mebibytes; ++i) {
        char* block = new (std::nothrow) char[1 << 20];
        if (block == nullptr)
            return 3;
        std::memset(block, static_cast<int>(i), 1 << 20);
        blocks.emplace_back(block);
    }
    return writeAnswerBytes("allocated") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    prepareWorkerProcess();
    const std::optional<std::string> request = readRequestBytes();
    if (!request)
        return 2;
    const std::size_t lineEnd = request->find('\n');
    const std::string line = request->substr(0, lineEnd);
    const std::string rest = lineEnd == std::string::npos ? std::string() : request->substr(lineEnd + 1);
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
    const auto number = [&] { return static_cast<std::size_t>(std::strtoull(argument.c_str(), nullptr, 10)); };

    if (command == "echo")
        return writeAnswerBytes(rest) ? 0 : 1;
    if (command == "write") {
        std::string answer(number(), '\0');
        for (std::size_t i = 0; i < answer.size(); ++i)
            answer[i] = static_cast<char>(i % 251);
        return writeAnswerBytes(answer) ? 0 : 1;
    }
    if (command == "stderr") {
        const std::string noise(number(), 'e');
        std::fwrite(noise.data(), 1, noise.size(), stderr);
        return writeAnswerBytes("done") ? 0 : 1;
    }
    if (command == "spin") {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (command == "allocate")
        return allocate(number());
    if (command == "pid") {
        writeAnswerBytes(std::to_string(ownProcessId()) + "\n");
        sleepUntilEnded();
    }
    if (command == "arguments") {
        std::string answer;
        for (const std::string& argument : arguments(argc, argv))
            answer += argument + "\n";
        return writeAnswerBytes(answer) ? 0 : 1;
    }
    if (command == "exit")
        return static_cast<int>(number());
    if (command == "crash") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
#ifdef _WIN32
    if (command == "handle") {
        const auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(number()));
        const std::string name = argument.substr(argument.find(' ') + 1);
        wchar_t path[1024];
        const DWORD length = GetFinalPathNameByHandleW(handle, path, 1024, FILE_NAME_NORMALIZED);
        const std::wstring wide(path, length < 1024 ? length : 0);
        const bool open = wide.size() >= name.size() && std::equal(name.rbegin(), name.rend(), wide.rbegin());
        return writeAnswerBytes(open ? "open" : "closed") ? 0 : 1;
    }
#endif
    if (command == "leave") {
        const std::unique_ptr<WorkerProcess> worker = WorkerProcess::start(argument, "pid\n");
        if (!worker)
            return 4;
        std::string pid;
        while (pid.find('\n') == std::string::npos) {
            if (worker->readAvailable(pid, 64) != WorkerProcess::Read::Waiting)
                return 5;
            worker->waitForOutput(std::chrono::seconds(1));
        }
        writeAnswerBytes(pid);
        endAtOnce(0);
    }
    return 2;
}
