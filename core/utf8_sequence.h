#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the well-formed UTF-8 sequence that starts `text` (no overlong form, no surrogate,
// nothing above U+10FFFF), or 0 when it starts none. `text` is not empty.
std::size_t utf8SequenceLength(std::string_view text);

// Appends the bytes as "%XX" each, upper-case hexadecimal: what stands for bytes that the
// conversion to GBK cannot carry.
void appendPercentEncoded(std::string& out, std::string_view bytes);
