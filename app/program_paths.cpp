/*
 * Picks the worker program `name` for a program folder: the path beside the folder, unless that is
 * not an executable regular file while the one under PELMORA_WORKERS_FROM_BIN is.
 * workerOfThisProgram hands it the folder of the executable /proc/self/exe links to.
 */
#include "app/program_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

bool isProgram(const std::filesystem::path& path)
{
    // The error_code overload does not throw, so a path that cannot be examined counts as no
    // program, and access() then checks the execute permission.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

} // namespace

QString workerProgramPath(const QString& programFolder, const char* name)
{
    const std::filesystem::path folder = programFolder.toStdString();
    const std::filesystem::path beside = folder / name;
    const std::filesystem::path installed = (folder / PELMORA_WORKERS_FROM_BIN / name).lexically_normal();
    // When neither place holds a program, the path beside the folder comes back, so a failure
    // names the first place looked.
    return QString::fromStdString((!isProgram(beside) && isProgram(installed) ? installed : beside).string());
}

QString workerOfThisProgram(const char* name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return workerProgramPath(QString::fromStdString(self.parent_path().string()), name);
}
