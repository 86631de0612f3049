#pragma once

#include <string_view>

// The value of a plain decimal number (digits with at most one point among or after them, then
// perhaps an exponent: "12", "1.5", ".5", "2e-3"; no sign, no space), correctly rounded as strtod
// in the C locale reads it, whatever locale the program runs in: infinity beyond the largest
// double, zero below the smallest.
double decimalValue(std::string_view number);
