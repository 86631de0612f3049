#include "core/decimal_value.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Out of range, a number lies either beyond the largest double (about 1.8e308) or below the
// smallest (about 4.9e-324): the place of its first significant digit tells which.
bool isBeyondLargest(std::string_view number)
{
    constexpr long long placeBound = 1'000'000'000; // far past both ends, and no overflow
    long long place = 0; // the power of ten of the first significant digit, plus one
    size_t i = number.find_first_not_of('0');
    if (i != std::string_view::npos && number[i] != '.' && number[i] != 'e' && number[i] != 'E') {
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') {
            ++place;
            ++i;
        }
    } else if (i != std::string_view::npos && number[i] == '.') {
        for (++i; i < number.size() && number[i] == '0'; ++i)
            --place;
    }
    const size_t e = number.find_first_of("eE");
    long long exponent = 0;
    bool negativeExponent = false;
    if (e != std::string_view::npos) {
        size_t j = e + 1;
        if (j < number.size() && (number[j] == '+' || number[j] == '-'))
            negativeExponent = number[j++] == '-';
        for (; j < number.size(); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), placeBound);
    }
    return place + (negativeExponent ? -exponent : exponent) > 0;
}

} // namespace

double decimalValue(std::string_view number)
{
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        return isBeyondLargest(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}
