#include "cli/console.h"

#include "platform/windows/utf16.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

std::vector<std::string> consoleArguments(int, char**)
{
    // The command line as the system keeps it, UTF-16: the runtime's narrow argv has been
    // through the ANSI code page, which loses every character it lacks.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

ConsoleOutput::ConsoleOutput(TextEncoding encoding)
{
    // In text mode the runtime would write every "\n" as "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Without a console (output to a file or a pipe) there is no code page to set.
    previousCodePage_ = GetConsoleOutputCP();
    if (previousCodePage_ != 0)
        SetConsoleOutputCP(encoding == TextEncoding::Gbk ? 936 : CP_UTF8);
}

ConsoleOutput::~ConsoleOutput()
{
    std::fflush(stdout);
    if (previousCodePage_ != 0)
        SetConsoleOutputCP(previousCodePage_);
}
