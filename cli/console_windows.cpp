#include "cli/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace {

std::string utf8Of(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating zero
    return utf8;
}

} // namespace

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
        arguments.push_back(utf8Of(wide[i]));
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
