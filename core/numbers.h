#pragma once

#include "core/gbk_text.h"

#include <cstdint>

// Reads a number the way the poster size, gap and interval fields are read: full-width
// digits, signs and points count as their ASCII forms, then the leading number is taken
// like atof (white space, sign, digits, point, exponent); no number in front gives 0.
double textToNumber(const GbkText& text);

// Writes a double like printf("%.13g") with an exponent of at least three digits (1e+013).
GbkText numberToText(double value);

// Plain decimal, "-" in front of a negative number.
GbkText intToText(std::int64_t value);

// Truncates toward zero to a 64-bit integer and keeps its low 32 bits, as a signed value.
// A value that has no 64-bit integer (too large, infinite, not a number) gives 0, the low
// bits of the processor's "integer indefinite" result.
std::int32_t truncateToInt32(double value);
