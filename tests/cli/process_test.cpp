// Runs the real pelmora-cli program: exit statuses and the exact bytes of its two streams.
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// The program with `arguments`, or with `shell` set: bash running the script `shell`, with the
// program's path as $0 and `arguments` as $1 and on.
ProcessResult runCli(const std::vector<std::string>& arguments, const char* shell = nullptr)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<char*> argv;
    if (shell != nullptr)
        argv = {const_cast<char*>("/bin/bash"), const_cast<char*>("-c"), const_cast<char*>(shell)};
    argv.push_back(const_cast<char*>(PELMORA_CLI_PATH));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    if (spawned != 0)
        return result;
    // Outputs are small; the stream order of reads cannot block the child.
    result.err = readAll(err[0]);
    result.out = readAll(out[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TEST(CliProcess, DefaultCarouselIsTheHandleStyleCodeAlone)
{
    const ProcessResult result = runCli({"carousel"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, StartsWith("<div style=\"height:479px;\">\r\n<div class=\"footer-more-trigger"));
    EXPECT_TRUE(result.out.ends_with("</ul></div></div></div></div>")) << "nothing after the code";
    EXPECT_THAT(result.out, HasSubstr("left:928px; bottom:15px;"));
}

TEST(CliProcess, ExitStatusesOfRefusalAndUsageError)
{
    const ProcessResult refused = runCli({"carousel", "--height", ""});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "亲，海报高度忘了吧？\n");

    const ProcessResult usage = runCli({"carousel", "--effect", "spin"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_THAT(usage.err, HasSubstr("spin"));
}

TEST(CliProcess, ArrowStyleEndsWithItsLineBreak)
{
    const ProcessResult classic = runCli({"carousel", "--style", "arrows", "--encoding", "gbk", "--classic"});
    EXPECT_EQ(classic.status, 0);
    EXPECT_TRUE(classic.out.ends_with("</ul></div>\r\n\t</div>\r\n</div>\r\n"));
    // The improved code gives the widget its hidden navigation after the slides.
    const ProcessResult improved = runCli({"carousel", "--style", "arrows", "--encoding", "gbk"});
    EXPECT_EQ(improved.status, 0);
    EXPECT_TRUE(improved.out.ends_with("style=\"display:none;\"></div></div>\r\n\t</div>\r\n</div>\r\n"));
}

// Under a file size limit (ulimit -f, in 1024-byte blocks) below the preview page's size, the
// write fails instead of ending the program: its ordinary refusal, the old page kept and no
// fresh file left beside it.
TEST(CliProcess, APreviewPastTheFileSizeLimitIsRefusedAndLeavesNothing)
{
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "preview.html";
    std::ofstream(page) << "old page";
    const ProcessResult result =
        runCli({"carousel", "--preview", page.string()}, R"(ulimit -f 100 && exec "$0" "$@")");
    EXPECT_EQ(result.status, 3) << "153 is the end by SIGXFSZ";
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "pelmora-cli: cannot write the preview page " + page.string() + ": File too large\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"preview.html"}) << "no temporary file left";
    std::ifstream kept(page);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old page");
}

} // namespace
