// Runs the real pelmora-cli program: exit statuses and the exact bytes of its two streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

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

ProcessResult runCli(const std::vector<std::string>& arguments)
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
    std::vector<char*> argv{const_cast<char*>(PELMORA_CLI_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, PELMORA_CLI_PATH, &actions, nullptr, argv.data(), environ);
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
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

} // namespace
