#pragma once

#include <string>
#include <vector>

// A run of the built pelmora-cli as a whole process.
struct ProcessResult {
    int status = -1; // the exit status; -1 when it did not start or end by itself in time
    std::string out;
    std::string err;
};

// Runs PELMORA_CLI_PATH with the arguments (UTF-8) and standard input empty, and takes the exact
// bytes of its two streams, each read as it comes so that neither fills up; a run is ended after
// 60 s.
ProcessResult runCli(const std::vector<std::string>& arguments);

// Linux: the same run, the program started by bash running `script` with the program's path as $0
// and the arguments as $1 and on (to set a limit with ulimit first, say).
ProcessResult runCliInShell(const char* script, const std::vector<std::string>& arguments);
