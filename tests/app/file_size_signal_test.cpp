// Every program that writes files ignores the signal of the file size limit (SIGXFSZ), so that a
// write past `ulimit -f` is a failed write that it reports, not the end of the program with the
// owner's unsaved work. Seen in each program's mask of ignored signals once it runs.
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The process's ignored signals, from its status; nothing once it has ended.
std::optional<unsigned long long> ignoredSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigIgn:"))
            return std::stoull(line.substr(7), nullptr, 16);
    return std::nullopt;
}

TEST(ProgramStart, EveryProgramIgnoresTheFileSizeSignal)
{
    TemporaryFolder home{"pelmora-program-start"};
    const std::string folder = home.path().string();
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    // The window on the offscreen platform, with settings, cache and data folders of the test's own.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.push_back(std::string(name) + "=" + folder);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    for (const char* program : {PELMORA_PROGRAM_PATH, PELMORA_WORKER_PATH, PELMORA_PICTURE_WORKER_PATH}) {
        SCOPED_TRACE(program);
        // Standard input stays open, so that a worker waits for its request.
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(program), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        ASSERT_EQ(spawned, 0);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool ignored = false;
        std::optional<unsigned long long> mask;
        while (!ignored && std::chrono::steady_clock::now() < deadline && (mask = ignoredSignals(pid))) {
            ignored = (*mask >> (SIGXFSZ - 1) & 1) != 0;
            if (!ignored)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        close(input[1]);
        waitpid(pid, nullptr, 0);
        EXPECT_TRUE(ignored) << (mask ? "still not ignored after 20 s" : "the program ended first");
    }
}

} // namespace
