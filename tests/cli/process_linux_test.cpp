// The real pelmora-cli under limits that only a Linux shell sets.
#include "tests/cli/cli_process.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Under a file size limit (ulimit -f, in 1024-byte blocks) below the preview page's size, the
// write fails instead of ending the program: its ordinary refusal, the old page kept and no
// fresh file left beside it.
TEST(CliProcess, APreviewPastTheFileSizeLimitIsRefusedAndLeavesNothing)
{
    TemporaryFolder folder;
    const std::filesystem::path page = folder.path() / "preview.html";
    std::ofstream(page) << "old page";
    const ProcessResult result =
        runCliInShell(R"(ulimit -f 100 && exec "$0" "$@")", {"carousel", "--preview", page.string()});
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
