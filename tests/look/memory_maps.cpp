/*
 * Finds the file behind an address by scanning /proc/self/maps line by line. Each line gives a hex
 * range, permissions, offset, device, inode and an optional path, and the path of the first range
 * that holds the address is returned.
 */
#include "tests/look/memory_maps.h"

#include <cstdint>
#include <fstream>
#include <sstream>

std::string mappedFileAt(const void* address)
{
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode;
        fields >> range >> permissions >> offset >> device >> inode;
        const auto dash = range.find('-');
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        // Ranges are half-open: the end address already belongs to the next mapping.
        if (wanted < start || wanted >= end)
            continue;
        std::string path;
        // The rest of the line is the path, blanks included; it is empty for an anonymous mapping.
        std::getline(fields >> std::ws, path);
        return path;
    }
    return {};
}
