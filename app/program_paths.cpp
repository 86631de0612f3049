#include "app/program_paths.h"

#include <filesystem>
#include <system_error>

QString besideThisProgram(const char* name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return QString::fromStdString((self.parent_path() / name).string());
}
