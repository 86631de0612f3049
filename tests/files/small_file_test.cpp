#include "files/small_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(SmallFile, ReadsARegularFileUpToOneByteBeyondTheLimitAndNothingElse)
{
    TemporaryFolder folder{"pelmora-small-file"};
    const fs::path& directory = folder.path();
    const std::string content("small\0file", 10);
    std::ofstream(directory / "small", std::ios::binary) << content;
    std::ofstream(directory / "large", std::ios::binary) << std::string(100, 'x');
    fs::create_symlink(directory / "small", directory / "link");
    fs::create_directory(directory / "folder");
    // Opened as a reader would open it, a FIFO without a writer would wait without end.
    ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0600), 0);

    struct Case {
        const char* name;
        fs::path path;
        std::string bytes;
        std::optional<FileFailure> failure;
    };
    const Case cases[] = {
        {"a file within the limit", directory / "small", content, std::nullopt},
        {"a larger file: the limit and one byte", directory / "large", std::string(11, 'x'), std::nullopt},
        {"a link to a file", directory / "link", content, std::nullopt},
        {"a folder", directory / "folder", "", FileFailure{FileProblem::Folder, "it is a folder, not a regular file"}},
        {"a FIFO", directory / "fifo", "", FileFailure{FileProblem::Fifo, "it is a FIFO, not a regular file"}},
        {"a device that never ends", "/dev/zero", "", FileFailure{FileProblem::Device, "it is a device, not a regular file"}},
        {"no file", directory / "missing", "", FileFailure{FileProblem::Missing, "No such file or directory"}},
    };
    for (const Case& c : cases) {
        const SmallFileRead read = readSmallFile(c.path, 10);
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        EXPECT_TRUE(read.failure == c.failure) << c.name << ": " << (read.failure ? read.failure->reason : "none");
    }
}

} // namespace
