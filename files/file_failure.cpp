/*
 * Sorts a portable error condition into a FileProblem while keeping the system's message, and
 * gives the window's Chinese sentence for each kind, falling back to the English phrase for Other.
 */
#include "files/file_failure.h"

#include <cerrno>
#include <utility>

FileFailure fileFailureOf(const std::error_code& error)
{
    // EDQUOT is listed only where the platform defines it, and a full quota counts as no space.
    // error == condition compares through the error's category, so a code from the system category
    // matches its portable condition.
    static const std::pair<std::errc, FileProblem> kinds[] = {
        {std::errc::no_space_on_device, FileProblem::NoSpace},
#ifdef EDQUOT
        {static_cast<std::errc>(EDQUOT), FileProblem::NoSpace},
#endif
        {std::errc::permission_denied, FileProblem::NoPermission},
        {std::errc::operation_not_permitted, FileProblem::NoPermission},
        {std::errc::read_only_file_system, FileProblem::ReadOnlyDisk},
        {std::errc::file_too_large, FileProblem::SizeLimit},
        {std::errc::value_too_large, FileProblem::SizeLimit},
        {std::errc::no_such_file_or_directory, FileProblem::Missing},
        {std::errc::is_a_directory, FileProblem::Folder},
        {std::errc::too_many_symbolic_link_levels, FileProblem::LinkLoop},
        {std::errc::filename_too_long, FileProblem::NameTooLong},
    };
    // The first row that matches decides. An error in no row keeps its message under Other.
    for (const auto& [condition, problem] : kinds)
        if (error == condition)
            return {problem, error.message()};
    return {FileProblem::Other, error.message()};
}

std::string chineseFileReason(const FileFailure& failure)
{
    switch (failure.problem) {
    // Other, and any value outside the enumeration, falls out of the switch to the English phrase.
    case FileProblem::Other: break;
    case FileProblem::NoSpace: return "磁盘空间不足。";
    case FileProblem::NoPermission: return "没有权限。";
    case FileProblem::ReadOnlyDisk: return "磁盘是只读的。";
    case FileProblem::SizeLimit: return "文件超过了系统允许的大小。";
    case FileProblem::Missing: return "文件或文件夹不存在。";
    case FileProblem::Folder: return "这是一个文件夹，不是文件。";
    case FileProblem::LinkLoop: return "符号链接太多（可能绕成了圈）。";
    case FileProblem::Fifo: return "这是一个管道（FIFO），不是普通文件。";
    case FileProblem::Device: return "这是一个设备，不是普通文件。";
    case FileProblem::Socket: return "这是一个套接字，不是普通文件。";
    case FileProblem::ReadOnlyFile: return "文件是只读的，没有替换它。";
    case FileProblem::NameTooLong: return "文件名或路径太长。";
    }
    return failure.reason;
}
