#include "app/program_paths.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void makeFile(const fs::path& path, fs::perms permissions)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, permissions);
}

void makeProgram(const fs::path& path)
{
    makeFile(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// The lookup for a program `pelmora` kept in `programFolder`.
std::string lookUp(const fs::path& programFolder, const char* name)
{
    return workerProgramPath(QString::fromStdString((programFolder / "pelmora").string()), name).toStdString();
}

// A tree laid out like an installed one: the program in bin/, the workers where it looks.
class WorkerLookupTest : public testing::Test {
protected:
    TemporaryFolder root_{"pelmora-lookup"};
    const fs::path bin_ = root_.path() / "bin";
    const fs::path privateFolder_ = (bin_ / PELMORA_WORKERS_FROM_BIN).lexically_normal();
};

TEST_F(WorkerLookupTest, BuildFolderWorkerBesideTheProgram)
{
    makeProgram(bin_ / "pelmora-worker");
    EXPECT_EQ(lookUp(bin_, "pelmora-worker"), (bin_ / "pelmora-worker").string());
}

TEST_F(WorkerLookupTest, InstalledWorkerInThePrivateFolder)
{
    fs::create_directories(bin_);
    makeProgram(privateFolder_ / "pelmora-picture-worker");
    EXPECT_EQ(lookUp(bin_, "pelmora-picture-worker"), (privateFolder_ / "pelmora-picture-worker").string());
}

TEST_F(WorkerLookupTest, BesideWinsOverThePrivateFolder)
{
    makeProgram(bin_ / "pelmora-worker");
    makeProgram(privateFolder_ / "pelmora-worker");
    EXPECT_EQ(lookUp(bin_, "pelmora-worker"), (bin_ / "pelmora-worker").string());
}

// What cannot be run beside the program does not hide the installed worker.
TEST_F(WorkerLookupTest, SkipsWhatCannotRunBesideTheProgram)
{
    makeFile(bin_ / "pelmora-worker", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(bin_ / "pelmora-picture-worker");
    makeProgram(privateFolder_ / "pelmora-worker");
    makeProgram(privateFolder_ / "pelmora-picture-worker");
    EXPECT_EQ(lookUp(bin_, "pelmora-worker"), (privateFolder_ / "pelmora-worker").string());
    EXPECT_EQ(lookUp(bin_, "pelmora-picture-worker"), (privateFolder_ / "pelmora-picture-worker").string());
}

// Found nowhere: the path beside the program, which the failure to start then names.
TEST_F(WorkerLookupTest, NowhereGivesThePathBesideTheProgram)
{
    fs::create_directories(bin_);
    makeFile(privateFolder_ / "pelmora-worker", fs::perms::owner_read);
    EXPECT_EQ(lookUp(bin_, "pelmora-worker"), (bin_ / "pelmora-worker").string());
}

// Without its own path (no /proc) the program looks in the installed folder of its install
// prefix and nowhere else: a bare or relative name would run what the current folder or the
// PATH holds.
TEST_F(WorkerLookupTest, UnknownProgramPathGivesOnlyTheInstalledFolder)
{
    makeProgram(bin_ / "pelmora-worker");
    const fs::path installed = fs::path(PELMORA_INSTALLED_WORKERS) / "pelmora-worker";
    ASSERT_TRUE(installed.is_absolute());
    for (const char* programPath : {"", "pelmora", "bin/pelmora"}) {
        SCOPED_TRACE(programPath);
        EXPECT_EQ(workerProgramPath(QString::fromUtf8(programPath), "pelmora-worker").toStdString(), installed.string());
    }
}

// The tree `cmake --install` made with the package's prefix (the install_tree test): the install
// rules put the workers where the installed program looks for them, from its own folder and,
// without it, by the full path it was built with.
TEST(InstalledWorkerLookupTest, FindsBothWorkersOfTheInstalledTree)
{
    const fs::path tree = PELMORA_INSTALL_TREE;
    ASSERT_TRUE(fs::is_regular_file(tree / "usr/bin/pelmora")) << "no installed program in " << tree;
    for (const char* name : {"pelmora-worker", "pelmora-picture-worker"}) {
        const fs::path installed = tree / "usr/libexec/pelmora" / name;
        ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
        EXPECT_EQ(lookUp(tree / "usr/bin", name), installed.string());
        EXPECT_EQ(fs::path(workerProgramPath({}, name).toStdString()), "/" / installed.lexically_relative(tree));
    }
}

} // namespace
