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
