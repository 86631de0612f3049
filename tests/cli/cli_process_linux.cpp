/*
 * Runs the built command-line program as a child process through posix_spawn, for runCli and
 * runCliInShell. run creates two pipes and spawns the child with standard input on /dev/null and
 * its output and error streams on the pipes. It then polls both read ends until both close or 60
 * seconds pass, kills the child if either is still open, reaps it and reports its exit status.
 * withArguments builds the argument vector from a prefix, the program path and the caller's
 * strings, whose buffers it borrows, so those strings must outlive the call to run.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace {

// Runs the program of argv[0] with argv (ended by a null pointer).
ProcessResult run(std::vector<char*> argv)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child's copies of the read ends are closed, so only the parent holds them.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends; otherwise read would never see end of file, even after the
    // child has exited.
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    if (spawned == 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pollfd streams[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* texts[] = {&result.out, &result.err};
        int open = 2;
        while (open > 0 && std::chrono::steady_clock::now() < end) {
            // The 100 ms timeout lets the loop recheck the deadline while the child is silent.
            if (poll(streams, 2, 100) < 0)
                break;
            for (int i = 0; i < 2; ++i) {
                if (streams[i].fd < 0 || streams[i].revents == 0)
                    continue;
                char buffer[65536];
                const ssize_t n = read(streams[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    // End of file or a read error closes that stream; a negative fd makes poll
                    // skip the entry from then on.
                    streams[i].fd = -1;
                    --open;
                }
            }
        }
        // A stream still open after the deadline means the child is killed; waitpid reaps it in
        // every case.
        if (open > 0)
            kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A run that was killed, hit the deadline or ended by a signal reports -1.
        result.status = open == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(out[0]);
    close(err[0]);
    return result;
}

std::vector<char*> withArguments(std::vector<char*> argv, const std::vector<std::string>& arguments)
{
    argv.push_back(const_cast<char*>(PELMORA_CLI_PATH));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

} // namespace

ProcessResult runCli(const std::vector<std::string>& arguments) { return run(withArguments({}, arguments)); }

ProcessResult runCliInShell(const char* script, const std::vector<std::string>& arguments)
{
    // bash -c takes the script first, then the program path as $0 and the arguments as $1 onward.
    return run(withArguments({const_cast<char*>("/bin/bash"), const_cast<char*>("-c"), const_cast<char*>(script)}, arguments));
}
