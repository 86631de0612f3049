#pragma once

#include <string>
#include <string_view>

// A file the look tests carry inside them: "skins/NAME.qss" (the shipped skins), "engine" (the
// stripped image of the skin engine, as the program carries it) or "fixture/small_library.dll"
// (a small DLL for the checks of PE images); on Windows also "module_that_throws.dll". Empty
// for another name.
std::string lookTestFile(std::string_view name);
