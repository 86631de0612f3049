#pragma once

#include "cli/command_line.h"

#include "tests/support/file_text.h"

#include <cstdint>
#include <string>
#include <vector>

// pelmora-cli's command line run in the test's process, its class-name token drawn at a fixed tick.
inline std::uint32_t fixedTick() { return 100000u; }

inline CommandLineResult run(std::vector<std::string> arguments) { return runCommandLine(arguments, fixedTick); }
