#include "cli/console.h"

// The arguments arrive as the bytes typed, UTF-8, and the streams never translate.

std::vector<std::string> consoleArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

ConsoleOutput::ConsoleOutput(TextEncoding) {}

ConsoleOutput::~ConsoleOutput() = default;
