/*
 * Runs the command line on the arguments with the system tick count, then writes the collected
 * output and error text in one go and exits with the result's status.
 */
#include "cli/command_line.h"
#include "cli/console.h"
#include "core/tick_count.h"
#include "files/whole_file.h"

#include <cstdio>

int main(int argc, char** argv)
{
    ignoreFileSizeSignal();
    const std::vector<std::string> arguments = consoleArguments(argc, argv);
    const CommandLineResult result = runCommandLine(arguments, systemTickCount);
    const ConsoleOutput console(result.gbkText ? TextEncoding::Gbk : TextEncoding::Utf8);
    std::fwrite(result.standardOutput.data(), 1, result.standardOutput.size(), stdout);
    std::fwrite(result.standardError.data(), 1, result.standardError.size(), stderr);
    // A failed flush of standard output replaces any status with 3, so lost output never reads as
    // success.
    return std::fflush(stdout) == 0 ? result.exitStatus : 3;
}
