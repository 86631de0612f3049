#include "cli/command_line.h"
#include "core/tick_count.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const CommandLineResult result = runCommandLine(std::vector<std::string>(argv + 1, argv + argc), systemTickCount);
    std::fwrite(result.standardOutput.data(), 1, result.standardOutput.size(), stdout);
    std::fwrite(result.standardError.data(), 1, result.standardError.size(), stderr);
    return std::fflush(stdout) == 0 ? result.exitStatus : 3;
}
