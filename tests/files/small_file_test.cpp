/*
 * Tests readSmallFile, which reads a regular file up to the given limit plus one byte and, for
 * anything else, returns no bytes with a FileFailure giving the kind found or the system's reason.
 * A single table of cases runs on every system. The link, FIFO, device and missing-file cases are
 * added only off Windows, and on Windows the NUL device is checked on its own.
 */
#include "files/small_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SmallFile, ReadsARegularFileUpToOneByteBeyondTheLimitAndNothingElse)
{
    TemporaryFolder folder{"pelmora-small-file"};
    const fs::path& directory = folder.path();
    // Thirteen is also the limit passed below, so this file fits exactly.
    const std::string content("small\0\r\n\x1A" "file", 13); // no byte of it translated, none ends it
    const fs::path chinese = directory / fs::path(u8"方案😀.pelmora");
    std::ofstream(chinese, std::ios::binary) << content;
    std::ofstream(directory / "large", std::ios::binary) << std::string(100, 'x');
    fs::create_directory(directory / "folder");

    struct Case {
        const char* name;
        fs::path path;
        std::string bytes;
        std::optional<FileFailure> failure;
    };
    std::vector<Case> cases = {
        {"a file within the limit, named in Chinese and an emoji", chinese, content, std::nullopt},
        {"a larger file: the limit and one byte", directory / "large", std::string(14, 'x'), std::nullopt},
        {"a folder", directory / "folder", "", FileFailure{FileProblem::Folder, "it is a folder, not a regular file"}},
    };
#ifdef _WIN32
    // A device is refused, whatever the system says of it, and never read.
    const SmallFileRead device = readSmallFile("NUL", 13);
    EXPECT_EQ(device.bytes, "");
    EXPECT_TRUE(device.failure.has_value());
#else
    fs::create_symlink(chinese, directory / "link");
    // Opened as a reader would open it, a FIFO without a writer would wait without end.
    ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0600), 0);
    cases.push_back({"a link to a file", directory / "link", content, std::nullopt});
    cases.push_back({"a FIFO", directory / "fifo", "", FileFailure{FileProblem::Fifo, "it is a FIFO, not a regular file"}});
    cases.push_back({"a device that never ends", "/dev/zero", "", FileFailure{FileProblem::Device, "it is a device, not a regular file"}});
    cases.push_back({"no file", directory / "missing", "", FileFailure{FileProblem::Missing, "No such file or directory"}});
#endif
    for (const Case& c : cases) {
        // With limit 13, the 100-byte file yields 14 bytes: one past the limit, so a result longer
        // than the limit shows the file did not fit.
        const SmallFileRead read = readSmallFile(c.path, 13);
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        EXPECT_TRUE(read.failure == c.failure) << c.name << ": " << (read.failure ? read.failure->reason : "none");
    }
    // The missing file is checked again on every system, because its table entry runs only off
    // Windows and the reason text differs by system; only a non-empty reason is required.
    const SmallFileRead missing = readSmallFile(directory / "missing", 13);
    EXPECT_EQ(missing.bytes, "");
    EXPECT_TRUE(missing.failure.has_value() && !missing.failure->reason.empty()) << "the system's reason";
}

} // namespace
