/*
 * Checks the number conversions in core/numbers against tables of inputs and expected outputs.
 * textToNumber reads the leading number of a GBK text the way atof does, and also takes full-width
 * digits, sign and point, and the ideographic space as a blank. numberToText writes a double as
 * %.13g would, but with a three-digit exponent. intToText writes plain decimal, and
 * truncateToInt32 drops the fraction toward zero and keeps the low 32 bits. Each loop prints the
 * failing input next to the mismatch.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The texts built with utf8ToGbk carry full-width characters as GBK double-byte pairs, so the
// table covers them next to plain ASCII.
struct TextCase {
    GbkText text;
    double number;
};

TEST(TextToNumber, ReadsTheLeadingNumberLikeAtof)
{
    const TextCase cases[] = {
        {"1920", 1920},
        {utf8ToGbk("１９２０"), 1920},      // full-width digits
        {utf8ToGbk("－３．５"), -3.5},      // full-width minus and point
        {utf8ToGbk("　42"), 42},            // ideographic space counts as a blank
        {" 500", 500},
        {"\t\n 8", 8},
        {"500px", 500},
        {"abc", 0},
        {"", 0},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"1e", 1},                          // an exponent without digits is not read
        {"2e-", 2},
        {"1920.9", 1920.9},
        {"-5", -5},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1,5", 1},
        {"0x10", 0},                        // no hexadecimal
        {"inf", 0},                         // no words
        {"- 5", 0},
        {"12\xA3", 12},                     // lone lead byte at the end
        {"\xA3", 0},
        {utf8ToGbk("５") + "\xA3", 5},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so a value such as 1920.9 read digit
    // by digit need not be bit-identical to the literal.
    for (const TextCase& c : cases)
        EXPECT_DOUBLE_EQ(textToNumber(c.text), c.number) << "text: " << c.text;
}

TEST(TextToNumber, OverflowAndUnderflowAsAtof)
{
    EXPECT_EQ(textToNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(textToNumber("1e-999"), 0.0);
    // Where the range is judged: by the first significant digit, however the digits are split
    // between the mantissa and the exponent.
    const std::pair<const char*, double> edges[] = {
        {"0.0000000001e-315", 0.0},
        {"0.0001e-320", 0.0},
        {"100000000000000000000e300", std::numeric_limits<double>::infinity()},
        {"000000000000000000001e309", std::numeric_limits<double>::infinity()},
        {"1e+99999999999999999999", std::numeric_limits<double>::infinity()},
        {"1e-99999999999999999999", 0.0},
        {"000000000000000000001e307", 1e307},
    };
    // EXPECT_EQ is exact here. Leading zeros add nothing, so "000000000000000000001e309" is 1e309,
    // above the largest double (about 1.8e308), and becomes infinity. The same digits with e307
    // are 1e307, inside the range.
    for (const auto& [text, value] : edges)
        EXPECT_EQ(textToNumber(text), value) << text;
}

// Thirteen significant digits decide the form. 9999999999999 has 13 digits and stays fixed, while
// 1e13 needs 14 and switches to "1e+013". 1/3 gives thirteen 3s, and 0.1+0.2 rounds to "0.3" at
// that precision.
TEST(NumberToText, WritesLikePercentPoint13gWithThreeDigitExponent)
{
    const std::pair<double, const char*> cases[] = {
        {960, "960"},
        {960.5, "960.5"},
        {-2.5, "-2.5"},
        {0, "0"},
        {479, "479"},
        {-21, "-21"},
        {479.5, "479.5"},
        {1e13, "1e+013"},
        {-1e13, "-1e+013"},
        {9999999999999, "9999999999999"},
        {1e-5, "1e-005"},
        {0.0001, "0.0001"},
        {1.5e300, "1.5e+300"},
        {1.0 / 3.0, "0.3333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789.125, "123456789.125"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberToText(number), text) << number;
}

TEST(IntToText, PlainDecimal)
{
    EXPECT_EQ(intToText(0), "0");
    EXPECT_EQ(intToText(-5), "-5");
    EXPECT_EQ(intToText(2147483647), "2147483647");
    EXPECT_EQ(intToText(-2147483648LL), "-2147483648");
}

// 4294967296+5 is 2^32+5, whose low 32 bits are 5. 2^31 read as a signed 32-bit value is
// -2147483648. Infinity, NaN and 1e30 all give 0.
TEST(TruncateToInt32, TowardZeroThenLow32Bits)
{
    EXPECT_EQ(truncateToInt32(1920.9), 1920);
    EXPECT_EQ(truncateToInt32(-2.9), -2);
    EXPECT_EQ(truncateToInt32(4294967296.0 + 5), 5);
    EXPECT_EQ(truncateToInt32(2147483648.0), -2147483648);
    EXPECT_EQ(truncateToInt32(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(truncateToInt32(std::nan("")), 0);
    EXPECT_EQ(truncateToInt32(1e30), 0);
}

} // namespace
