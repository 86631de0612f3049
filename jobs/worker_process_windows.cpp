// Windows: the worker is started suspended with CreateProcessW, put into a job object of its own
// that holds its limits and ends it when the job's handle closes (so a worker never outlives the
// window, however the window ends), and then let run.
//
// The request waits in a temporary file that the system deletes when its last handle closes: the
// counterpart of the anonymous memory file of Linux. A pipe would need the starter to feed it
// while the worker reads, and no pipe's buffer is promised to hold a whole request (CreatePipe's
// size is a suggestion); a file takes the request at once, whatever its size, and the worker
// reads it at its own pace. The answer comes through a named pipe whose end of ours is read
// overlapped, so that a read never blocks and its event can be waited on. Standard error goes to
// NUL. The child inherits exactly these three handles (PROC_THREAD_ATTRIBUTE_HANDLE_LIST).
#include "jobs/worker_process.h"

#include "platform/windows/handle.h"
#include "platform/windows/failure_text.h"
#include "platform/windows/utf16.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <utility>
#include <vector>

struct WorkerProcess::System {
    WindowsHandle job;
    WindowsHandle jobEvents; // the job's completion port: its limit messages
    WindowsHandle process;
    WindowsHandle output; // our end of the answer pipe, overlapped
    WindowsHandle outputEvent; // manual reset, set while a read has finished or none is asked for
    OVERLAPPED reading{};
    bool readPending = false;
    std::vector<char> buffer = std::vector<char>(65536); // the pending read's, never moved
    bool killAsked = false;

    ~System()
    {
        // The system writes into the buffer until a pending read is over.
        if (readPending) {
            CancelIoEx(output.get(), &reading);
            DWORD ignored = 0;
            GetOverlappedResult(output.get(), &reading, &ignored, TRUE);
        }
    }
};

namespace {

// The exit status a killed worker is given; its own end keeps its own status.
constexpr UINT killedStatus = 0xC000013A;

// A name no other start uses, for the request file and the answer pipe.
std::wstring uniqueName(const wchar_t* kind)
{
    static std::atomic<unsigned> counter{0};
    return std::wstring(L"pelmora-") + kind + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(counter++) + L"-" + std::to_wstring(GetTickCount64());
}

SECURITY_ATTRIBUTES inheritable()
{
    return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// The request in a fresh temporary file, deleted by the system when its last handle (the
// worker's) closes, positioned at its start. Opened by nobody else: no sharing, and CREATE_NEW
// never opens what another program put under the name.
WindowsHandle requestFile(std::string_view request, std::string& failure)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        failure = windowsFailure("GetTempPathW", GetLastError());
        return {};
    }
    SECURITY_ATTRIBUTES inherit = inheritable();
    WindowsHandle file;
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        const std::wstring path = std::wstring(folder, length) + uniqueName(L"request") + L".tmp";
        file = WindowsHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inherit, CREATE_NEW,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) {
            failure = windowsFailure("CreateFileW (the request)", GetLastError());
            return {};
        }
    }
    if (!file.valid()) {
        failure = "no free name for the request file";
        return {};
    }
    std::size_t written = 0;
    while (written < request.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(request.size() - written, 1u << 20));
        DWORD n = 0;
        if (!WriteFile(file.get(), request.data() + written, chunk, &n, nullptr) || n == 0) {
            failure = windowsFailure("writing the request", GetLastError());
            return {};
        }
        written += n;
    }
    if (!SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        failure = windowsFailure("SetFilePointerEx", GetLastError());
        return {};
    }
    return file;
}

// A pipe for the answer: our end read overlapped, the worker's end inheritable. The pipe is made
// by this call or the call fails (FILE_FLAG_FIRST_PIPE_INSTANCE), takes one client, which is the
// worker's end opened at once, and no client from another machine.
bool answerPipe(WindowsHandle& ours, WindowsHandle& workers, std::string& failure)
{
    std::wstring name;
    // A name another program took first is passed over for the next.
    for (int attempt = 0; attempt < 8 && !ours.valid(); ++attempt) {
        name = L"\\\\.\\pipe\\" + uniqueName(L"answer");
        ours = WindowsHandle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                              PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                              0, 65536, 0, nullptr));
        if (!ours.valid() && GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_PIPE_BUSY) {
            failure = windowsFailure("CreateNamedPipeW", GetLastError());
            return false;
        }
    }
    if (!ours.valid()) {
        failure = "no free name for the answer pipe";
        return false;
    }
    SECURITY_ATTRIBUTES inherit = inheritable();
    workers = WindowsHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr));
    if (!workers.valid()) {
        failure = windowsFailure("CreateFileW (the answer pipe)", GetLastError());
        return false;
    }
    return true;
}

// A job that holds the limits and kills its process when its last handle closes; its messages
// (a process past its CPU time) arrive on `events`.
bool limitingJob(const WorkerLimits& limits, WindowsHandle& job, WindowsHandle& events, std::string& failure)
{
    job = WindowsHandle(CreateJobObjectW(nullptr, nullptr));
    if (!job.valid()) {
        failure = windowsFailure("CreateJobObjectW", GetLastError());
        return false;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION information{};
    JOBOBJECT_BASIC_LIMIT_INFORMATION& basic = information.BasicLimitInformation;
    // An unhandled exception ends the worker at once, without an error box waiting for a click.
    basic.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (limits.cpuTime.count() > 0) {
        basic.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_TIME;
        basic.PerProcessUserTimeLimit.QuadPart = static_cast<LONGLONG>(limits.cpuTime.count()) * 10000; // 100 ns
    }
    if (limits.memoryBytes > 0) {
        basic.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        information.ProcessMemoryLimit = static_cast<SIZE_T>(limits.memoryBytes);
    }
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &information, sizeof information)) {
        failure = windowsFailure("SetInformationJobObject", GetLastError());
        return false;
    }
    events = WindowsHandle(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
    if (!events.valid()) {
        failure = windowsFailure("CreateIoCompletionPort", GetLastError());
        return false;
    }
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT port{job.get(), events.get()};
    if (!SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &port, sizeof port)) {
        failure = windowsFailure("SetInformationJobObject (the completion port)", GetLastError());
        return false;
    }
    return true;
}

// What CreateProcessW refused for the program's file itself.
bool isProgramError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_INVALID_EXE_SIGNATURE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE: return true;
    default: return false;
    }
}

// Whether the path names a file, not a folder or nothing.
bool isFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Seconds of a FILETIME span.
double secondsOf(const FILETIME& time)
{
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
}

} // namespace

std::unique_ptr<WorkerProcess> WorkerProcess::start(const std::string& program, std::string_view request,
                                                    WorkerStartFailure* failure, const WorkerLimits& limits)
{
    const auto refuse = [&](bool programUnusable, std::string reason) {
        if (failure != nullptr)
            *failure = {program, programUnusable, std::move(reason)};
        return nullptr;
    };
    const std::optional<std::wstring> path = wideFromUtf8(program);
    if (!path)
        return refuse(true, "the path is no UTF-8 text");
    // A drive and a root, or a server's share: "C:x" and "\x" depend on the current folder.
    // No " (no file name has one) and no NUL, which would end the path early.
    if (!std::filesystem::path(*path).is_absolute() || path->find_first_of(std::wstring(L"\"\0", 2)) != std::wstring::npos)
        return refuse(true, "not an absolute path");

    auto system = std::make_unique<System>();
    std::string reason;
    const WindowsHandle input = requestFile(request, reason);
    if (!input.valid())
        return refuse(false, std::move(reason));
    WindowsHandle workersOutput;
    if (!answerPipe(system->output, workersOutput, reason))
        return refuse(false, std::move(reason));
    SECURITY_ATTRIBUTES inherit = inheritable();
    const WindowsHandle discarded(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                              OPEN_EXISTING, 0, nullptr));
    if (!discarded.valid())
        return refuse(false, windowsFailure("CreateFileW (NUL)", GetLastError()));
    system->outputEvent = WindowsHandle(CreateEventW(nullptr, TRUE, TRUE, nullptr)); // set: nothing asked for yet
    if (!system->outputEvent.valid())
        return refuse(false, windowsFailure("CreateEventW", GetLastError()));
    system->reading.hEvent = system->outputEvent.get();
    if (!limitingJob(limits, system->job, system->jobEvents, reason))
        return refuse(false, std::move(reason));

    HANDLE inherited[] = {input.get(), workersOutput.get(), discarded.get()};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::vector<char> listStorage(listSize);
    const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listStorage.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize))
        return refuse(false, windowsFailure("InitializeProcThreadAttributeList", GetLastError()));
    const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                                                  nullptr, nullptr);
    const DWORD listError = GetLastError();
    if (!listed) {
        DeleteProcThreadAttributeList(list);
        return refuse(false, windowsFailure("UpdateProcThreadAttribute", listError));
    }

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.get();
    startup.StartupInfo.hStdOutput = workersOutput.get();
    startup.StartupInfo.hStdError = discarded.get();
    startup.lpAttributeList = list;
    // The program's name as the worker's C runtime reads its first argument: everything between
    // the quotes, backslashes as they are.
    std::wstring commandLine = L"\"" + *path + L"\"";
    PROCESS_INFORMATION started{};
    const bool created = CreateProcessW(path->c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                        nullptr, &startup.StartupInfo, &started);
    const DWORD createError = GetLastError();
    DeleteProcThreadAttributeList(list);
    // Wine says ERROR_INVALID_HANDLE for a folder, where Windows says ERROR_ACCESS_DENIED.
    if (!created)
        return refuse(isProgramError(createError) || !isFile(*path), windowsFailure("CreateProcessW", createError));
    system->process = WindowsHandle(started.hProcess);
    const WindowsHandle thread(started.hThread);
    if (!AssignProcessToJobObject(system->job.get(), system->process.get())) {
        reason = windowsFailure("AssignProcessToJobObject", GetLastError());
        TerminateProcess(system->process.get(), killedStatus);
        return refuse(false, std::move(reason));
    }
    if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
        reason = windowsFailure("ResumeThread", GetLastError());
        TerminateJobObject(system->job.get(), killedStatus);
        return refuse(false, std::move(reason));
    }
    return std::unique_ptr<WorkerProcess>(new WorkerProcess(std::move(system)));
}

WorkerProcess::WorkerProcess(std::unique_ptr<System> system) : system_(std::move(system)) {}

WorkerProcess::~WorkerProcess()
{
    if (!exit_) {
        kill();
        reap(true);
    }
}

std::intptr_t WorkerProcess::outputSignal() const { return reinterpret_cast<std::intptr_t>(system_->outputEvent.get()); }

void WorkerProcess::waitForOutput(std::chrono::milliseconds atMost)
{
    const auto wait = std::clamp<std::chrono::milliseconds::rep>(atMost.count(), 0, INFINITE - 1);
    WaitForSingleObject(system_->outputEvent.get(), static_cast<DWORD>(wait));
}

WorkerProcess::Read WorkerProcess::readAvailable(std::string& output, std::size_t limit)
{
    System& s = *system_;
    for (;;) {
        DWORD got = 0;
        if (s.readPending) {
            if (!GetOverlappedResult(s.output.get(), &s.reading, &got, FALSE)) {
                const DWORD error = GetLastError();
                if (error == ERROR_IO_INCOMPLETE)
                    return Read::Waiting;
                s.readPending = false;
                return Read::Ended; // ERROR_BROKEN_PIPE: the worker closed its end
            }
            s.readPending = false;
            if (output.size() + got > limit)
                return Read::TooLong;
            output.append(s.buffer.data(), got);
        }
        // One byte beyond the limit is asked for, to tell "exactly the limit" from "more".
        const std::size_t room = output.size() <= limit ? limit - output.size() + 1 : 0;
        const DWORD asked = static_cast<DWORD>(std::min(room, s.buffer.size()));
        if (!ReadFile(s.output.get(), s.buffer.data(), asked, nullptr, &s.reading)) {
            const DWORD error = GetLastError();
            if (error != ERROR_IO_PENDING) {
                SetEvent(s.outputEvent.get()); // what waits sees the end at once
                return Read::Ended;
            }
        }
        // Done at once or later: either way the result is taken above.
        s.readPending = true;
    }
}

void WorkerProcess::kill()
{
    if (exit_)
        return;
    system_->killAsked = true;
    TerminateJobObject(system_->job.get(), killedStatus);
}

std::optional<WorkerExit> WorkerProcess::reap(bool wait)
{
    if (exit_)
        return exit_;
    System& s = *system_;
    if (WaitForSingleObject(s.process.get(), wait ? INFINITE : 0) != WAIT_OBJECT_0)
        return std::nullopt;
    WorkerExit exit;
    DWORD status = 0;
    GetExitCodeProcess(s.process.get(), &status);
    // The job's messages up to the one of the process's end: whether the system ended it at its
    // CPU-time limit. Each is posted as it happens, so they are there or a moment away.
    const ULONGLONG messagesDue = GetTickCount64() + 50;
    DWORD message = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED about = nullptr;
    for (bool ended = false; !ended;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD wait = now < messagesDue ? static_cast<DWORD>(messagesDue - now) : 0;
        if (!GetQueuedCompletionStatus(s.jobEvents.get(), &message, &key, &about, wait))
            break;
        if (message == JOB_OBJECT_MSG_END_OF_PROCESS_TIME)
            exit.pastCpuLimit = true;
        ended = message == JOB_OBJECT_MSG_EXIT_PROCESS || message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS ||
                message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO;
    }
    exit.killed = s.killAsked && status == killedStatus && !exit.pastCpuLimit;
    exit.exited = !exit.killed && !exit.pastCpuLimit;
    exit.status = exit.exited ? static_cast<int>(status) : 0;
    FILETIME creation{}, end{}, kernel{}, user{};
    if (GetProcessTimes(s.process.get(), &creation, &end, &kernel, &user))
        exit.cpuSeconds = secondsOf(kernel) + secondsOf(user);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION accounting{};
    if (QueryInformationJobObject(s.job.get(), JobObjectExtendedLimitInformation, &accounting, sizeof accounting, nullptr))
        exit.maxResidentKiB = static_cast<long>(accounting.PeakProcessMemoryUsed / 1024);
    exit_ = exit;
    return exit_;
}
