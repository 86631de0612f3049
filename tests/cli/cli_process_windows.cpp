/*
 * Runs the built command-line program as a child process and gathers its exit status, standard
 * output and standard error into a ProcessResult. runCli quotes the program path and each argument
 * into one command line. It then makes two inheritable pipes and a NUL input, starts the child
 * with them as its standard handles, and closes its own write ends so that reading stops when the
 * child's copies close. Standard error drains on a second thread while standard output drains on
 * this one, so a full pipe cannot stall the child. If the pipes or the process cannot be created,
 * a default ProcessResult is returned.
 */
#include "tests/cli/cli_process.h"

#include "platform/windows/handle.h"
#include "platform/windows/utf16.h"

#include <windows.h>

#include <thread>

namespace {

// An argument as the C runtime's parser reads it back: in quotes, each quote escaped, and the
// backslashes before a quote, or before the closing one, doubled.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n+1 so the quote stays literal; elsewhere they
        // stay n. For example, a\"b becomes a\\\"b.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        text += c;
        backslashes = 0;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

std::string readAll(HANDLE pipe)
{
    std::string text;
    char buffer[65536];
    DWORD n = 0;
    // Ends once ReadFile fails, which happens after every write end is closed, or on a zero-byte
    // read.
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0)
        text.append(buffer, n);
    return text;
}

} // namespace

ProcessResult runCli(const std::vector<std::string>& arguments)
{
    const std::wstring program = *wideFromUtf8(PELMORA_CLI_PATH);
    std::wstring commandLine = quoted(program);
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(wideFromUtf8(argument).value_or(L""));

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE ends[4] = {};
    if (!CreatePipe(&ends[0], &ends[1], &inherit, 0) || !CreatePipe(&ends[2], &ends[3], &inherit, 0))
        return {};
    WindowsHandle outRead(ends[0]), outWrite(ends[1]), errRead(ends[2]), errWrite(ends[3]);
    SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
    WindowsHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &started))
        return {};
    WindowsHandle process(started.hProcess), thread(started.hThread);
    // While the parent holds its own write ends, the pipes never report their end and readAll
    // would block forever.
    outWrite = WindowsHandle();
    errWrite = WindowsHandle();

    ProcessResult result;
    std::thread errors([&] { result.err = readAll(errRead.get()); });
    result.out = readAll(outRead.get());
    // The wait is up to 60000 ms; a child still running after that is killed with exit code 1.
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1); // the pipes close with it
    errors.join();
    DWORD status = 0;
    // Gives -1 when the code cannot be read or is still STILL_ACTIVE.
    result.status = GetExitCodeProcess(process.get(), &status) && status != STILL_ACTIVE ? static_cast<int>(status) : -1;
    return result;
}
