#pragma once

#include "core/random_token.h"

#include <string>
#include <vector>

struct CommandLineResult {
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
    bool gbkText = false; // the texts are GBK bytes (--encoding gbk), UTF-8 otherwise
};

// Runs pelmora-cli on its arguments (without the program name), taken as UTF-8.
//   0  the generated code on standard output, nothing else
//   1  a refusal of the input checks on standard error
//   2  a usage error on standard error
//   3  a file (`--preview`, `assets --export`) could not be written, or its place holds no regular
//      file, or the carousel file of `--from` could not be read or was refused (the reason on
//      standard error)
// `--help` prints the usage with status 0.
CommandLineResult runCommandLine(const std::vector<std::string>& arguments, const TickSource& ticks);
