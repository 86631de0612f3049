#include "cli/command_line.h"
#include "cli/console.h"
#include "core/tick_count.h"

#include <cstdio>

namespace {

// The texts of the result are GBK when the command asked for them so, UTF-8 otherwise.
TextEncoding encodingAskedFor(const std::vector<std::string>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--encoding=gbk" ||
            (arguments[i] == "--encoding" && i + 1 < arguments.size() && arguments[i + 1] == "gbk"))
            return TextEncoding::Gbk;
    }
    return TextEncoding::Utf8;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = consoleArguments(argc, argv);
    const CommandLineResult result = runCommandLine(arguments, systemTickCount);
    const ConsoleOutput console(encodingAskedFor(arguments));
    std::fwrite(result.standardOutput.data(), 1, result.standardOutput.size(), stdout);
    std::fwrite(result.standardError.data(), 1, result.standardError.size(), stderr);
    return std::fflush(stdout) == 0 ? result.exitStatus : 3;
}
