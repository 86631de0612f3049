#include "files/whole_file.h"

#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned modeOf(const fs::path& path)
{
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What a folder holds, without following links: each name with its type and, for a file, its
// content.
std::map<std::string, std::string> listing(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_type type = entry.symlink_status().type();
        entries[entry.path().filename().string()] =
            std::to_string(static_cast<int>(type)) + (type == fs::file_type::regular ? ":" + readFile(entry.path()) : "");
    }
    return entries;
}

class WholeFile : public testing::Test {
protected:
    TemporaryFolder folder{"pelmora-files"};
    const fs::path& directory = folder.path();
};

TEST_F(WholeFile, ANewFileHoldsTheBytesWithTheModeOfAnyNewFile)
{
    const std::string bytes("page\0with a zero byte", 21);
    for (const mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        const fs::path target = directory / ("page-" + std::to_string(mask) + ".html");
        const mode_t previous = umask(mask);
        const std::optional<std::string> failure = writeWholeFile(target, bytes);
        umask(previous);
        ASSERT_EQ(failure, std::nullopt);
        EXPECT_EQ(readFile(target), bytes);
        EXPECT_EQ(modeOf(target), 0666u & ~mask);
    }
    EXPECT_EQ(listing(directory).size(), 3u) << "no temporary file left";
}

TEST_F(WholeFile, AnExistingFileIsReplacedWholeAndKeepsItsMode)
{
    const fs::path target = directory / "page.html";
    for (const unsigned mode : {0640u, 0600u, 0755u, 0444u}) {
        SCOPED_TRACE(mode);
        writeFile(target, std::string(100000, 'x'));
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_EQ(writeWholeFile(target, "new"), std::nullopt);
        EXPECT_EQ(readFile(target), "new");
        EXPECT_EQ(modeOf(target), mode);
        EXPECT_EQ(listing(directory).size(), 1u);
    }
}

// A link in the target's place is replaced by the file, whatever it points at, and a link
// planted where a fixed temporary name would be is left alone: nothing is written through one.
TEST_F(WholeFile, LinksAreReplacedOrLeftAloneNeverWrittenThrough)
{
    const TemporaryFolder elsewhere{"pelmora-files-elsewhere"};
    writeFile(elsewhere.path() / "victim", "kept");
    fs::create_directory(elsewhere.path() / "folder");
    ASSERT_EQ(mkfifo((elsewhere.path() / "fifo").c_str(), 0644), 0);
    const std::map<std::string, std::string> before = listing(elsewhere.path());

    for (const char* pointedAt : {"victim", "folder", "fifo", "missing"}) {
        SCOPED_TRACE(pointedAt);
        const fs::path target = directory / (std::string("to-") + pointedAt);
        fs::create_symlink(elsewhere.path() / pointedAt, target);
        ASSERT_EQ(writeWholeFile(target, "new"), std::nullopt);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(readFile(target), "new");
    }
    const fs::path page = directory / "page.html";
    fs::create_symlink(elsewhere.path() / "victim", directory / "page.html.part");
    ASSERT_EQ(writeWholeFile(page, "new"), std::nullopt);
    EXPECT_EQ(readFile(page), "new");
    EXPECT_TRUE(fs::is_symlink(directory / "page.html.part"));

    EXPECT_EQ(listing(elsewhere.path()), before);
    EXPECT_EQ(listing(directory).size(), 6u) << "no temporary file left";
}

TEST_F(WholeFile, WhatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    fs::create_directory(directory / "folder");
    writeFile(directory / "folder" / "inside", "kept");
    ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0644), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {directory / "folder", "it is a folder, not a regular file"},
        {directory / "fifo", "it is a FIFO, not a regular file"},
        {"/dev/null", "it is a device, not a regular file"}, // only looked at, never opened
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        const std::map<std::string, std::string> besideBefore = listing(target.parent_path());
        struct stat before{};
        ASSERT_EQ(lstat(target.c_str(), &before), 0);
        EXPECT_EQ(writeWholeFile(target, "new"), reason);
        struct stat after{};
        ASSERT_EQ(lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(listing(target.parent_path()), besideBefore);
    }
    EXPECT_EQ(readFile(directory / "folder" / "inside"), "kept");
}

TEST_F(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const fs::path target = directory / "page.html";
    writeFile(target, "old");
    // The file size limit stops the write part-way; it is set in a child so that nothing else
    // this process writes is affected.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<std::string> failure = writeWholeFile(target, std::string(100000, 'x'));
        _exit(failure == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reason is the system's";
    EXPECT_EQ(listing(directory), (std::map<std::string, std::string>{{"page.html", "1:old"}}));
}

TEST_F(WholeFile, PathsWithoutAFileToWriteSayWhy)
{
    const std::pair<fs::path, std::string> cases[] = {
        {"", "the file name is empty"},
        {directory / "missing" / "page.html", "No such file or directory"},
        {directory.string() + "/", "the path ends in a folder, not a file name"},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        EXPECT_EQ(writeWholeFile(target, "new"), reason);
    }
    EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(WholeFile, WithinAFolderTheFoldersOnTheWayAreMade)
{
    ASSERT_EQ(writeWholeFileWithin(directory, "www.site.test/images/handle-1.png", "png"), std::nullopt);
    ASSERT_EQ(writeWholeFileWithin(directory, "www.site.test/images/handle-2.png", "png 2"), std::nullopt);
    EXPECT_EQ(readFile(directory / "www.site.test/images/handle-1.png"), "png");
    EXPECT_EQ(listing(directory / "www.site.test/images").size(), 2u);

    // The folder itself is the caller's: a link to a folder is followed.
    const TemporaryFolder elsewhere{"pelmora-files-elsewhere"};
    fs::create_directory_symlink(elsewhere.path(), directory / "linked");
    ASSERT_EQ(writeWholeFileWithin(directory / "linked", "a/b.png", "b"), std::nullopt);
    EXPECT_EQ(readFile(elsewhere.path() / "a" / "b.png"), "b");
}

TEST_F(WholeFile, WithinAFolderNothingLandsOutsideIt)
{
    const TemporaryFolder elsewhere{"pelmora-files-elsewhere"};
    fs::create_directory(directory / "www.site.test");
    fs::create_directory_symlink(elsewhere.path(), directory / "www.site.test" / "images");
    fs::create_directory_symlink(elsewhere.path(), directory / "img.site.test");
    const std::pair<fs::path, std::string> cases[] = {
        {"www.site.test/images/handle-1.png", "www.site.test/images is a symbolic link, not a folder"},
        {"img.site.test/poster.jpg", "img.site.test is a symbolic link, not a folder"},
        {"../escaped.png", "../escaped.png is not a path inside the folder"},
        {"www.site.test/../../escaped.png", "www.site.test/../../escaped.png is not a path inside the folder"},
        {directory / "absolute.png", (directory / "absolute.png").string() + " is not a path inside the folder"},
    };
    for (const auto& [relative, reason] : cases) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(writeWholeFileWithin(directory, relative, "png"), reason);
    }
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_FALSE(fs::exists(directory.parent_path() / "escaped.png"));
}

} // namespace
