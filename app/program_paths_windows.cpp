// Windows: the workers are beside the program, with its suffix; the installer puts them there.
#include "app/program_paths.h"

#include "platform/windows/module_path.h"

#include <filesystem>

QString workerProgramPath(const QString& programPath, const char* name)
{
    const std::filesystem::path program(programPath.toStdWString());
    if (!program.is_absolute())
        return QString();
    std::filesystem::path worker = program.parent_path() / name;
    worker += ".exe";
    return QString::fromStdWString(worker.wstring());
}

QString thisProgramPath() { return QString::fromStdWString(moduleFilePath().wstring()); }

QString workerOfThisProgram(const char* name) { return workerProgramPath(thisProgramPath(), name); }
