#pragma once

#include <array>
#include <string>

// A hidden name for a file being written: random bytes as hexadecimal digits.
inline std::string temporaryFileName(const std::array<unsigned char, 12>& random)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string name = ".pelmora-";
    for (const unsigned char byte : random) {
        name += digits[byte >> 4];
        name += digits[byte & 0x0F];
    }
    return name + ".tmp";
}
