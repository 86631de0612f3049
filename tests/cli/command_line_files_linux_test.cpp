// What the command line's files do with what only Linux has here: links in a page's place or on
// an export's way, FIFOs and devices, and a replaced page's mode. (Wine makes no symbolic links;
// the Windows writer's own refusals are in tests/files.)
#include "core/fixed_addresses.h"
#include "tests/cli/command_line_run.h"
#include "tests/support/preview_page_reading.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The page goes into a fresh file renamed over the target: a link in the target's place, or
// where a fixed temporary name would be, is replaced or left alone, never written through.
TEST(CommandLine, APreviewNeverWritesThroughALink)
{
    TemporaryFolder folder;
    const fs::path victim = folder.path() / "victim";
    std::ofstream(victim) << "kept";
    const fs::path page = folder.path() / "preview.html";
    fs::create_symlink(victim, page.string() + ".part");
    const fs::path linked = folder.path() / "linked.html";
    fs::create_symlink(victim, linked);

    for (const fs::path& target : {page, linked}) {
        const CommandLineResult result = run({"carousel", "--preview", target.string()});
        EXPECT_EQ(result.exitStatus, 0) << target << ": " << result.standardError;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << target;
        EXPECT_TRUE(readPreviewPage(fileText(target)).has_value()) << target;
    }
    EXPECT_TRUE(fileText(victim) == "kept") << "the link's target was written through";
}

struct Entry {
    fs::file_type type;
    std::uintmax_t size;
    bool operator==(const Entry&) const = default;
};

// What a folder holds, without following links.
std::map<std::string, Entry> listing(const fs::path& folder)
{
    std::map<std::string, Entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_type type = entry.symlink_status().type();
        entries[entry.path().filename().string()] = {type, type == fs::file_type::regular ? entry.file_size() : 0};
    }
    return entries;
}

// What is no regular file, and a page made read-only (also for root, whom the system lets write
// anything), is refused and left as it is.
TEST(CommandLine, APreviewOverWhatIsNoRegularFileOrIsReadOnlyIsRefused)
{
    TemporaryFolder folder;
    fs::create_directory(folder.path() / "folder");
    ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0644), 0);
    std::ofstream(folder.path() / "read-only.html") << "old page";
    ASSERT_EQ(chmod((folder.path() / "read-only.html").c_str(), 0444), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path() / "folder", "it is a folder, not a regular file"},
        {folder.path() / "fifo", "it is a FIFO, not a regular file"},
        {"/dev/null", "it is a device, not a regular file"}, // only looked at: the refusal comes before anything is created
        {folder.path() / "read-only.html", "it is read-only"},
    };
    for (const auto& [target, reason] : cases) {
        const std::map<std::string, Entry> before = listing(target.parent_path());
        const fs::file_type type = fs::symlink_status(target).type();
        const CommandLineResult result = run({"carousel", "--preview", target.string()});
        EXPECT_EQ(result.exitStatus, 3) << target;
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pelmora-cli: cannot write the preview page " + target.string() + ": " + reason + "\n");
        EXPECT_EQ(fs::symlink_status(target).type(), type) << target;
        EXPECT_TRUE(listing(target.parent_path()) == before) << "nothing beside " << target << " changed";
    }
    EXPECT_EQ(fileText(folder.path() / "read-only.html"), "old page");
}

TEST(CommandLine, APreviewKeepsTheModeOfThePageItReplaces)
{
    TemporaryFolder folder;
    const fs::path page = folder.path() / "preview.html";
    std::ofstream(page) << "old page";
    ASSERT_EQ(chmod(page.c_str(), 0640), 0);
    ASSERT_EQ(run({"carousel", "--preview", page.string()}).exitStatus, 0);
    EXPECT_TRUE(readPreviewPage(fileText(page)).has_value());
    EXPECT_EQ(fs::status(page).permissions(), fs::perms(0640));
}

// The export folder is the owner's own choice and may be a link; below it, the export writes
// only into folders it finds or makes there, never through a link to somewhere else.
TEST(CommandLine, AnExportNeverWritesThroughALinkedFolderInside)
{
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    fs::create_directory(folder.path() / "site");
    const std::string host = "www." PELMORA_MAKER_SITE;
    fs::create_directory_symlink(elsewhere.path(), folder.path() / "site" / host);
    const CommandLineResult refused = run({"assets", "--export", (folder.path() / "site").string()});
    EXPECT_EQ(refused.exitStatus, 3);
    EXPECT_THAT(refused.standardError, HasSubstr(host + " is a symbolic link"));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));

    fs::create_directory_symlink(elsewhere.path(), folder.path() / "linked");
    const CommandLineResult linked = run({"assets", "--export", (folder.path() / "linked").string()});
    EXPECT_EQ(linked.exitStatus, 0) << linked.standardError;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(elsewhere.path() / host)));
}

} // namespace
