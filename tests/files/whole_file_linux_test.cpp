/*
 * Linux tests of writeWholeFile and writeWholeFileWithin. A target is replaced whole by the given
 * bytes; it keeps an existing file's mode or takes the umask's mode when new, and no temporary
 * file is left beside it. A link in the target's place is replaced, never written through.
 * Folders, FIFOs, devices, read-only files and files this user may not write are refused and left
 * untouched. Each failure carries a FileProblem and a reason, which fileFailureOfErrno and
 * chineseFileReason derive from errno. The helpers read files as raw bytes and list folders
 * without following links, so a test can compare whole folders before and after.
 */
#include "files/whole_file.h"

#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>

// gtest calls this to print a FileFailure when an expectation on one fails, showing the problem's
// number and the reason.
void PrintTo(const FileFailure& failure, std::ostream* out)
{
    *out << "{" << static_cast<int>(failure.problem) << ", \"" << failure.reason << "\"}";
}

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, since the stream iterator is at its end
    // at once.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned modeOf(const fs::path& path)
{
    struct stat status{};
    // lstat reports a link's own mode, not its target's; the result is 0 when the path cannot be
    // looked at.
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What a folder holds, without following links: each name with its type and, for a file, its
// content.
std::map<std::string, std::string> listing(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // symlink_status lists a link as a link, so a link's target is never read or reported as
        // content.
        const fs::file_type type = entry.symlink_status().type();
        entries[entry.path().filename().string()] =
            std::to_string(static_cast<int>(type)) + (type == fs::file_type::regular ? ":" + readFile(entry.path()) : "");
    }
    return entries;
}

class WholeFile : public testing::Test {
protected:
    TemporaryFolder folder{"pelmora-files"};
    // Declared after folder, so it is initialised from a folder that already exists, and valid
    // only while the fixture lives.
    const fs::path& directory = folder.path();
};

TEST_F(WholeFile, ANewFileHoldsTheBytesWithTheModeOfAnyNewFile)
{
    const std::string bytes("page\0with a zero byte", 21);
    // A new file's mode is 0666 with the mask's bits cleared: mask 027 gives 0640, and 077 gives
    // 0600.
    for (const mode_t mask : {022, 027, 077}) {
        SCOPED_TRACE(mask);
        const fs::path target = directory / ("page-" + std::to_string(mask) + ".html");
        const mode_t previous = umask(mask);
        const std::optional<FileFailure> failure = writeWholeFile(target, bytes);
        // The umask is per process, so it is restored straight after the write, before any
        // assertion can end the test with it still changed.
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
    for (const unsigned mode : {0640u, 0600u, 0755u, 0220u}) {
        SCOPED_TRACE(mode);
        // Each round starts from a 100000-byte file, so a replacement that kept the old tail would
        // show in the content.
        writeFile(target, std::string(100000, 'x'));
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_EQ(writeWholeFile(target, "new"), std::nullopt);
        EXPECT_EQ(readFile(target), "new");
        EXPECT_EQ(modeOf(target), mode);
        // One entry each round: neither a temporary file nor a second copy remains.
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

    // Links to a file, a folder, a FIFO and nothing at all; each must end as a regular file in the
    // link's own place.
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

    // The folder the links point into must be exactly as before: the victim still holds "kept",
    // and the folder and FIFO are unchanged.
    EXPECT_EQ(listing(elsewhere.path()), before);
    // Six entries: the four replaced links, page.html and the planted .part link.
    EXPECT_EQ(listing(directory).size(), 6u) << "no temporary file left";
}

// A folder, a FIFO or a device in the target's place, or a file made read-only (the mode
// decides also for root, whom the system lets write anything), is refused and left as it is.
TEST_F(WholeFile, WhatIsNoRegularFileOrIsReadOnlyIsRefusedAndLeftAsItIs)
{
    fs::create_directory(directory / "folder");
    writeFile(directory / "folder" / "inside", "kept");
    ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0644), 0);
    // None of the modes 0444, 0555 and 0464 has the owner's write bit; 0464 lets the group write,
    // which does not make the file writable here.
    for (const auto& [name, mode] : {std::pair{"read-only", 0444}, {"read-and-run", 0555}, {"group-writes", 0464}}) {
        writeFile(directory / name, "kept");
        ASSERT_EQ(chmod((directory / name).c_str(), mode), 0);
    }
    const FileFailure readOnly{FileProblem::ReadOnlyFile, "it is read-only"};
    const std::pair<fs::path, FileFailure> cases[] = {
        {directory / "folder", {FileProblem::Folder, "it is a folder, not a regular file"}},
        {directory / "fifo", {FileProblem::Fifo, "it is a FIFO, not a regular file"}},
        {"/dev/null", {FileProblem::Device, "it is a device, not a regular file"}}, // only looked at, never opened
        {directory / "read-only", readOnly},
        {directory / "read-and-run", readOnly},
        {directory / "group-writes", readOnly},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        const std::map<std::string, std::string> besideBefore = listing(target.parent_path());
        struct stat before{};
        // Mode, device number and inode are compared before and after, so an entry swapped for a
        // fresh one of the same kind would be caught.
        ASSERT_EQ(lstat(target.c_str(), &before), 0);
        EXPECT_EQ(writeWholeFile(target, "new"), reason);
        struct stat after{};
        ASSERT_EQ(lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        // The listing of the target's folder catches any temporary file a refusal left behind.
        EXPECT_EQ(listing(target.parent_path()), besideBefore);
    }
    EXPECT_EQ(readFile(directory / "folder" / "inside"), "kept");
}

// Another user's file in a folder anyone may write: the rename would replace it, so the writer
// asks the system whether this user may write the file itself.
TEST_F(WholeFile, AFileThisUserMayNotWriteIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to write as another user";
    const fs::path target = directory / "theirs.html";
    writeFile(target, "kept");
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    // 0777 lets the other user create and rename in the folder, so only the file's own permission
    // can stop the replacement.
    ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
    // The user is switched in a child so this process stays root. The child's exit code reports
    // the outcome: 0 for the expected refusal, 1 for anything else, 2 when the switch failed.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group is set first, because after setuid the process could no longer change it.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        const std::optional<FileFailure> failure = writeWholeFile(target, "new");
        _exit(failure == FileFailure{FileProblem::NoPermission, "this user may not write it"} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become another user";
    // The file is still the folder's only entry, and it is regular with its old content.
    EXPECT_EQ(listing(directory), (std::map<std::string, std::string>{{"theirs.html", "1:kept"}}));
}

// Past the file size limit a write fails part-way; with the signal the limit sends ignored, as
// every program of ours ignores it, the writer refuses and removes its fresh file. The limit is
// set in a child so that nothing else this process writes is affected.
TEST_F(WholeFile, AWritePastTheFileSizeLimitLeavesTheOldFileAndNoTemporaryFile)
{
    const fs::path target = directory / "page.html";
    writeFile(target, "old");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Going past the limit would otherwise end the child by that signal, which the parent
        // would report with the signal's number.
        ignoreFileSizeSignal();
        // 4096 bytes as both soft and hard limit: the 100000-byte write cannot fit, so it stops
        // part-way.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<FileFailure> failure = writeWholeFile(target, std::string(100000, 'x'));
        _exit(failure == FileFailure{FileProblem::SizeLimit, "File too large"} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reason is the system's, of its kind";
    // Only page.html, still "old": the fresh file was removed and the target was never touched.
    EXPECT_EQ(listing(directory), (std::map<std::string, std::string>{{"page.html", "1:old"}}));
}

// The window's boxes give the common reasons in Chinese; the rest keep the system's phrase.
TEST(FileFailure, CommonSystemErrorsHaveAChineseReason)
{
    const struct {
        int error;
        FileProblem problem;
        const char* chinese;
    } cases[] = {
        {ENOSPC, FileProblem::NoSpace, "磁盘空间不足。"},
        {EDQUOT, FileProblem::NoSpace, "磁盘空间不足。"},
        {EACCES, FileProblem::NoPermission, "没有权限。"},
        {EPERM, FileProblem::NoPermission, "没有权限。"},
        {EROFS, FileProblem::ReadOnlyDisk, "磁盘是只读的。"},
        {EFBIG, FileProblem::SizeLimit, "文件超过了系统允许的大小。"},
        {ENOENT, FileProblem::Missing, "文件或文件夹不存在。"},
        {EISDIR, FileProblem::Folder, "这是一个文件夹，不是文件。"},
        {ELOOP, FileProblem::LinkLoop, "符号链接太多（可能绕成了圈）。"},
        {ENAMETOOLONG, FileProblem::NameTooLong, "文件名或路径太长。"},
        {EIO, FileProblem::Other, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each errno gives a problem kind and strerror's text as the reason.
        const FileFailure failure = fileFailureOfErrno(c.error);
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_EQ(failure.reason, std::strerror(c.error));
        // chineseFileReason picks its sentence by kind; for Other it keeps the system's phrase, as
        // EIO shows.
        EXPECT_EQ(chineseFileReason(failure), c.chinese);
    }
    // Kinds that come from no errno, such as a FIFO or a read-only file, have their own sentences
    // too.
    EXPECT_EQ(chineseFileReason({FileProblem::Fifo, "it is a FIFO, not a regular file"}), "这是一个管道（FIFO），不是普通文件。");
    EXPECT_EQ(chineseFileReason({FileProblem::ReadOnlyFile, "it is read-only"}), "文件是只读的，没有替换它。");
}

TEST_F(WholeFile, PathsWithoutAFileToWriteSayWhy)
{
    // An empty name, a missing parent folder and a path ending in a separator; only the missing
    // parent's reason is the system's text.
    const std::pair<fs::path, FileFailure> cases[] = {
        {"", {FileProblem::Other, "the file name is empty"}},
        {directory / "missing" / "page.html", {FileProblem::Missing, "No such file or directory"}},
        {directory.string() + "/", {FileProblem::Folder, "the path ends in a folder, not a file name"}},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        EXPECT_EQ(writeWholeFile(target, "new"), reason);
    }
    // No case leaves anything behind, not even the missing parent folder.
    EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(WholeFile, WithinAFolderTheFoldersOnTheWayAreMade)
{
    ASSERT_EQ(writeWholeFileWithin(directory, "www.site.test/images/handle-1.png", "png"), std::nullopt);
    // The second write reuses the folders the first one made, so the images folder then holds
    // exactly the two pictures.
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
    // Unlike the given folder itself, links below it are refused at any depth, so nothing can
    // reach elsewhere through them.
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
        const std::optional<FileFailure> failure = writeWholeFileWithin(directory, relative, "png");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason, reason);
    }
    // Nothing reached the linked-to folder, and nothing escaped into the parent of the test
    // folder.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_FALSE(fs::exists(directory.parent_path() / "escaped.png"));
}

} // namespace
