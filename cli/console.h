#pragma once

#include <string>
#include <vector>

// pelmora-cli's side of the console: its arguments as UTF-8, and standard streams that carry the
// bytes written exactly.

// The arguments after the program's name, as UTF-8 whatever form the system keeps them in.
std::vector<std::string> consoleArguments(int argc, char** argv);

enum class TextEncoding { Utf8, Gbk };

// While it lives, standard output and standard error pass every byte on untranslated, and a
// console they go to shows text of the given encoding; the console's own setting comes back
// when it goes.
class ConsoleOutput final {
public:
    explicit ConsoleOutput(TextEncoding encoding);
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    unsigned previousCodePage_ = 0;
};
