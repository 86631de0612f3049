#pragma once

#include <windows.h>

#include <filesystem>

// The file of a module of this process (nullptr: its executable), however long its path: the
// buffer grows from `firstSize` characters until the name fits. Empty when the system does not
// say.
std::filesystem::path moduleFilePath(HMODULE module = nullptr, DWORD firstSize = MAX_PATH);
