/*
 * Starts a worker on Linux with posix_spawn, its request in an anonymous memory file as standard
 * input and its standard output a pipe read without blocking, then lets the caller wait on and
 * read that pipe, kill the worker and collect how it ended through wait4. System holds the child's
 * pid and the pipe's read end: start fills it, waitForOutput and readAvailable use the descriptor,
 * and reap records the end once in exit_, after which kill does nothing and the destructor only
 * closes the pipe.
 */
#include "jobs/worker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

// Passed to posix_spawn so that the worker gets this program's environment.
extern char** environ;

struct WorkerProcess::System {
    pid_t pid = -1;
    int output = -1; // the read end of the worker's standard output, non-blocking
};

namespace {

// The request in an anonymous memory file, read from its start; -1 and the reason when that
// fails.
int requestFile(std::string_view request, std::string& failure)
{
    // MFD_CLOEXEC keeps the file from other children; the worker gets it only as its descriptor 0,
    // a dup2 copy that does not carry close-on-exec.
    const int file = memfd_create("pelmora-request", MFD_CLOEXEC);
    if (file < 0) {
        failure = std::string("memfd_create: ") + std::strerror(errno);
        return -1;
    }
    std::size_t written = 0;
    // A write may take less than asked, so the loop goes on from where it stopped; EINTR is
    // retried, and a write of nothing counts as failure so the loop cannot spin.
    while (written < request.size()) {
        const ssize_t n = write(file, request.data() + written, request.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = std::string("writing the request: ") + (n < 0 ? std::strerror(errno) : "nothing written");
            close(file);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    // Writing left the offset at the end; without going back to the start the worker would read
    // end-of-file at once.
    if (lseek(file, 0, SEEK_SET) != 0) {
        failure = std::string("lseek: ") + std::strerror(errno);
        close(file);
        return -1;
    }
    return file;
}

// What exec refused for the program's file itself, as posix_spawn reports it.
bool isProgramError(int error)
{
    switch (error) {
    case ENOENT:
    case EACCES:
    case ENOEXEC:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case ETXTBSY: return true;
    default: return false;
    }
}

} // namespace

// The limits are not applied here: posix_spawn cannot set them for the child alone, and one
// set from here after the start would race the worker's first steps.
std::unique_ptr<WorkerProcess> WorkerProcess::start(const std::string& program, std::string_view request,
                                                    WorkerStartFailure* failure, const WorkerLimits& /*limits*/)
{
    const auto refuse = [&](bool programUnusable, std::string reason) {
        if (failure != nullptr)
            *failure = {program, programUnusable, std::move(reason)};
        return nullptr;
    };
    if (program.empty() || program.front() != '/')
        return refuse(true, "not an absolute path");
    std::string reason;
    const int input = requestFile(request, reason);
    if (input < 0)
        return refuse(false, std::move(reason));
    int pipeEnds[2];
    // Close-on-exec on both ends: another child keeping the write end would hold the pipe open,
    // and the read end would never reach end-of-file.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        reason = std::string("pipe2: ") + std::strerror(errno);
        close(input);
        return refuse(false, std::move(reason));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the input and the write end are closed, so the worker is the only
    // writer and its closing ends the output.
    close(input);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return refuse(isProgramError(spawned), std::string("posix_spawn: ") + std::strerror(spawned));
    }
    // Without O_NONBLOCK, readAvailable would block instead of returning Waiting.
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<WorkerProcess>(new WorkerProcess(std::make_unique<System>(System{child, pipeEnds[0]})));
}

WorkerProcess::WorkerProcess(std::unique_ptr<System> system) : system_(std::move(system)) {}

WorkerProcess::~WorkerProcess()
{
    if (!exit_) {
        kill();
        reap(true);
    }
    if (system_->output >= 0)
        close(system_->output);
}

std::intptr_t WorkerProcess::outputSignal() const { return system_->output; }

void WorkerProcess::waitForOutput(std::chrono::milliseconds atMost)
{
    pollfd wait{system_->output, POLLIN, 0};
    poll(&wait, 1, static_cast<int>(atMost.count()));
}

WorkerProcess::Read WorkerProcess::readAvailable(std::string& output, std::size_t limit)
{
    char buffer[65536];
    for (;;) {
        // One byte beyond the limit is asked for, to tell "exactly the limit" from "more".
        const std::size_t room = output.size() <= limit ? limit - output.size() + 1 : 0;
        const ssize_t n = read(system_->output, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? Read::Waiting : Read::Ended;
        if (n == 0)
            return Read::Ended;
        if (output.size() + static_cast<std::size_t>(n) > limit)
            return Read::TooLong;
        output.append(buffer, static_cast<std::size_t>(n));
    }
}

void WorkerProcess::kill()
{
    // After reaping, the pid may belong to another process, so the signal goes only to a worker
    // not yet reaped.
    if (!exit_)
        ::kill(system_->pid, SIGKILL);
}

std::optional<WorkerExit> WorkerProcess::reap(bool wait)
{
    if (exit_)
        return exit_;
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    do {
        // WNOHANG makes wait4 return 0 while the worker runs; the rusage is that of the child that
        // ended.
        ended = wait4(system_->pid, &status, wait ? 0 : WNOHANG, &usage);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return std::nullopt;
    WorkerExit exit;
    // When wait4 fails otherwise, an empty exit is kept: the worker counts as reaped and
    // describeExit reports that it ended unseen.
    if (ended == system_->pid) {
        exit.exited = WIFEXITED(status);
        exit.status = exit.exited ? WEXITSTATUS(status) : 0;
        exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        // Linux gives ru_maxrss in kilobytes.
        exit.maxResidentKiB = usage.ru_maxrss;
        exit.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    exit_ = exit;
    return exit_;
}
