/*
 * Finds worker programs on Linux from this process's own executable, which is read from
 * /proc/self/exe. An absolute program path is checked beside it, then in the installed tree
 * reached through PELMORA_WORKERS_FROM_BIN. Any other path goes straight to
 * PELMORA_INSTALLED_WORKERS.
 */
#include "app/program_paths.h"

#include <QFile>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

bool isProgram(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

} // namespace

QString workerProgramPath(const QString& programPath, const char* name)
{
    // encodeName and decodeName use the local file-name encoding, so non-ASCII folders come back
    // unchanged.
    const std::filesystem::path program = QFile::encodeName(programPath).toStdString();
    // An empty or relative path skips every file check; the installed folder is returned as it
    // stands.
    if (!program.is_absolute())
        return QFile::decodeName((std::filesystem::path(PELMORA_INSTALLED_WORKERS) / name).c_str());
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path beside = folder / name;
    // With "../libexec/pelmora", the program /opt/p/bin/pelmora gives /opt/p/libexec/pelmora/name
    // once normalised.
    const std::filesystem::path installed = (folder / PELMORA_WORKERS_FROM_BIN / name).lexically_normal();
    return QFile::decodeName((!isProgram(beside) && isProgram(installed) ? installed : beside).c_str());
}

QString thisProgramPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty result makes workerProgramPath fall back to the installed folder.
    return error ? QString() : QFile::decodeName(self.c_str());
}

QString workerOfThisProgram(const char* name) { return workerProgramPath(thisProgramPath(), name); }
