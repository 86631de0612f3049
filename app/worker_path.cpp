#include "worker_path.h"

#include <filesystem>
#include <system_error>

// Joins pelmora-worker to the folder of the executable /proc/self/exe links to.
QString workerPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return QString::fromStdString((self.parent_path() / "pelmora-worker").string());
}
