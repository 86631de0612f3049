#include "command_line.h"

#include <cstdio>
#include <ctime>

namespace {

// Milliseconds of the monotonic clock, wrapping at 32 bits like the system tick count.
std::uint32_t monotonicTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLineResult result = runCommandLine(std::vector<std::string>(argv + 1, argv + argc), monotonicTicks);
    std::fwrite(result.standardOutput.data(), 1, result.standardOutput.size(), stdout);
    std::fwrite(result.standardError.data(), 1, result.standardError.size(), stderr);
    return std::fflush(stdout) == 0 ? result.exitStatus : 3;
}
