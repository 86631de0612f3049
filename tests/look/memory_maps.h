#pragma once

#include <string>

// The path of the file mapped at an address of this process, as /proc/self/maps gives it
// ("/memfd:NAME (deleted)" for an anonymous memory file); empty when the address is not mapped
// from a file.
std::string mappedFileAt(const void* address);
