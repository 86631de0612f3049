/*
 * Runs the worker as a child process through posix_spawn, with its standard input and error on
 * /dev/null and its standard output on a pipe. start hands back a Job that owns the child's pid,
 * the pipe's read end and a deadline. finish reads the pipe until end of file or the deadline,
 * then reaps the child; abandon, run by the destructor and by move assignment, kills the child
 * first. A moved-from or unstarted Job holds pid -1, so finish returns nothing and abandon does
 * nothing.
 */
#include "web/worker_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace {

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // poll waits forever on a negative timeout, so a passed deadline is clamped to 0 and poll then
    // returns at once as a timeout.
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

} // namespace

WorkerClient::Job WorkerClient::start(const std::vector<std::string>& arguments) const
{
    Job job;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return job;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv{const_cast<char*>(workerPath_.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, workerPath_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed in every case: while it stays open, read in
    // finish never sees end of file after the worker exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return job;
    }
    job.pid_ = child;
    job.output_ = pipeEnds[0];
    job.deadline_ = std::chrono::steady_clock::now() + limit_;
    return job;
}

WorkerClient::Job::Job(Job&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)), deadline_(other.deadline_)
{
}

WorkerClient::Job& WorkerClient::Job::operator=(Job&& other) noexcept
{
    if (this != &other) {
        abandon();
        pid_ = std::exchange(other.pid_, -1);
        output_ = std::exchange(other.output_, -1);
        deadline_ = other.deadline_;
    }
    return *this;
}

WorkerClient::Job::~Job() { abandon(); }

void WorkerClient::Job::abandon()
{
    if (pid_ >= 0)
        kill(pid_, SIGKILL);
    finish(); // reaps the ended worker and closes its pipe
}

std::optional<std::string> WorkerClient::Job::finish()
{
    if (pid_ < 0)
        return std::nullopt;
    std::string output;
    bool finished = false;
    char buffer[65536];
    while (!finished) {
        pollfd wait{output_, POLLIN, 0};
        const int ready = poll(&wait, 1, remainingMs(deadline_));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break; // past the limit
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            finished = true;
        else
            output.append(buffer, static_cast<size_t>(n));
    }
    close(std::exchange(output_, -1));
    const pid_t child = std::exchange(pid_, -1);
    // A worker still running past the limit is killed before waitpid, which would otherwise block
    // until it ended by itself.
    if (!finished)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}
