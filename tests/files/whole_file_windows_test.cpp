// The whole-file writer on Windows: a fresh file moved over the target, under UTF-16 names, with
// what is no regular file refused and left alone. (Wine makes no symbolic links: the tests of
// links are the Linux ones.)
#include "files/whole_file.h"

#include "tests/support/file_text.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Collects only the names, so a test can check that nothing but the expected entries is left.
std::set<fs::path> namesIn(const fs::path& folder)
{
    std::set<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

class WholeFile : public testing::Test {
protected:
    TemporaryFolder folder{"pelmora-files"};
    const fs::path& directory = folder.path();
};

TEST_F(WholeFile, ANewFileAndAReplacedOneHoldTheBytesExactlyAndNothingIsLeftBeside)
{
    // Chinese characters and an emoji in the name, held as UTF-16 whatever the ANSI code page can
    // name.
    const fs::path target = directory / fs::path(u8"预览页😀.html");
    const std::string bytes("<p>\r\n\0\x1A\n</p>", 13);
    ASSERT_EQ(writeWholeFile(target, bytes), std::nullopt);
    EXPECT_EQ(fileText(target), bytes) << "written as bytes: no line end or byte 26 translated";

    // Five bytes after thirteen: a write that did not cut the file short would leave eight of the
    // old bytes after them.
    ASSERT_EQ(writeWholeFile(target, "short"), std::nullopt);
    EXPECT_EQ(fileText(target), "short") << "the old, longer content is gone whole";
    EXPECT_EQ(namesIn(directory), std::set<fs::path>{target.filename()}) << "no temporary file stays";
}

TEST_F(WholeFile, WhatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    fs::create_directory(directory / "folder");
    std::ofstream(directory / "folder" / "inside", std::ios::binary) << "kept";
    // A folder, the NUL device, an empty name and a path ending in a backslash, each with the
    // writer's own reason text.
    const std::pair<fs::path, std::string> cases[] = {
        {directory / "folder", "it is a folder, not a regular file"},
        {"NUL", "it is a device, not a regular file"},
        {"", "the file name is empty"},
        {directory.wstring() + L"\\", "the path ends in a folder, not a file name"},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target.string());
        EXPECT_EQ(writeWholeFile(target, "new"), reason);
    }
    EXPECT_EQ(fileText(directory / "folder" / "inside"), "kept");
    // Only the folder remains: none of the refusals left a file beside it.
    EXPECT_EQ(namesIn(directory), std::set<fs::path>{"folder"});

    // A missing parent folder is not made here, unlike with writeWholeFileWithin. Its reason is
    // the system's, so it is only required to be non-empty.
    const std::optional<std::string> missing = writeWholeFile(directory / "missing" / "page.html", "new");
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->empty()) << "the system's reason";
    EXPECT_FALSE(fs::exists(directory / "missing"));
}

TEST_F(WholeFile, WithinAFolderTheFoldersOnTheWayAreMadeAndNothingLandsOutsideIt)
{
    ASSERT_EQ(writeWholeFileWithin(directory, "www.site.test/images/handle-1.png", "png"), std::nullopt);
    EXPECT_EQ(fileText(directory / "www.site.test" / "images" / "handle-1.png"), "png");

    // A file stands where a folder on the way is wanted; the write must be refused and the file
    // left unchanged.
    std::ofstream(directory / "img.site.test", std::ios::binary) << "a file where a folder is wanted";
    const std::optional<std::string> onAFile = writeWholeFileWithin(directory, "img.site.test/poster.jpg", "jpg");
    ASSERT_TRUE(onAFile.has_value());
    // rfind from position 0 matches only at the start, so this checks that the reason begins with
    // the blocking name.
    EXPECT_EQ(onAFile->rfind("img.site.test", 0), 0u) << *onAFile;
    EXPECT_EQ(fileText(directory / "img.site.test"), "a file where a folder is wanted");

    // The same escapes the Linux test refuses; only the ending of the reason is checked here.
    for (const fs::path& relative : {fs::path("../escaped.png"), fs::path("www.site.test/../../escaped.png"),
                                    directory / "absolute.png"}) {
        SCOPED_TRACE(relative.string());
        const std::optional<std::string> refused = writeWholeFileWithin(directory, relative, "png");
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->ends_with(" is not a path inside the folder")) << *refused;
    }
    // Neither the escaped file nor the absolute one was written anywhere.
    EXPECT_FALSE(fs::exists(directory.parent_path() / "escaped.png"));
    EXPECT_FALSE(fs::exists(directory / "absolute.png"));
}

} // namespace
