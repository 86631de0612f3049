/*
 * Tests the text functions of the skin sheet code: shifting the colours of a style sheet, reading
 * a skin file's header and UTF-8 body, and taking palette roles from a SkinPalette rule. A table
 * of small sheets pins down the exact rewritten text. Whole shipped skins are checked through a
 * 64-bit hash of the shifted output, so one changed byte anywhere shows. The fingerprint test
 * reads each skin through skinSheet first, so a refused file fails before any hash is compared.
 */
#include "look/skin_sheet.h"
#include "tests/look/look_test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// One row of the shift table: the input sheet, the hue turn in degrees, the saturation change in
// percent points, and the exact text expected back.
struct ShiftCase {
    const char* sheet;
    int hue;
    int saturation;
    const char* expected;
};

// Google Test uses this overload when it reports a failing parameter, so the failure names the
// shift and the sheet instead of dumping the struct's bytes.
void PrintTo(const ShiftCase& c, std::ostream* out)
{
    *out << "hue " << c.hue << ", saturation " << c.saturation << ": " << c.sheet;
}

class ShiftColours : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColours, TurnsTheColoursOfTheRules)
{
    const ShiftCase& c = GetParam();
    // The whole string is compared, so spacing and letter case count too: #F00 comes back as six
    // lower-case digits, and rgb(255,0,0) comes back written as rgb(0, 0, 255).
    EXPECT_EQ(shiftColours(c.sheet, c.hue, c.saturation), c.expected);
}

// Turns of +180 and -180 both take red to cyan, so both ends of the hue range agree. The
// saturation rows fit a hue, saturation and value model: #ff8080 is about 50 % saturated, plus 60
// is held at 100 and gives #ff0000, and red taken to 0 % keeps its full value and becomes white,
// not grey.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftColours,
    ::testing::Values(
        ShiftCase{"QLabel { color: #ff0000; }", 120, 0, "QLabel { color: #00ff00; }"},
        ShiftCase{"QLabel { color: #F00; }", -120, 0, "QLabel { color: #0000ff; }"},
        ShiftCase{"QLabel { color: #ff0000; }", 180, 0, "QLabel { color: #00ffff; }"},
        ShiftCase{"QLabel { color: #ff0000; }", -180, 0, "QLabel { color: #00ffff; }"},
        // Alpha stays as written, in both forms.
        ShiftCase{"QLabel { color: #80ff0000; }", 120, 0, "QLabel { color: #8000ff00; }"},
        ShiftCase{"QLabel { background: rgba(255, 0, 0, 50%); }", 120, 0, "QLabel { background: rgba(0, 255, 0, 50%); }"},
        ShiftCase{"QLabel { background: rgb(255,0,0); }", 240, 0, "QLabel { background: rgb(0, 0, 255); }"},
        ShiftCase{"QLabel { background: rgb( 300 ,\t0 , 0 ); }", 120, 0, "QLabel { background: rgb(0, 255, 0); }"},
        ShiftCase{"QLabel { background: rgb(1000, 0, 0); color: rgb(255, 0); }", 120, 0,
                  "QLabel { background: rgb(1000, 0, 0); color: rgb(255, 0); }"},
        // Saturation in percent points, held to 0 to 100 %.
        ShiftCase{"QLabel { color: #ff8080; }", 0, 60, "QLabel { color: #ff0000; }"},
        ShiftCase{"QLabel { color: #ff0000; }", 0, -100, "QLabel { color: #ffffff; }"},
        ShiftCase{"QLabel { color: #ff8080; }", 0, 100, "QLabel { color: #ff0000; }"},
        // Greys have no hue to turn or strengthen.
        ShiftCase{"QLabel { color: #808080; border: 1px solid #ffffff; }", 90, 60,
                  "QLabel { color: #808080; border: 1px solid #ffffff; }"},
        // Gradients: every stop.
        ShiftCase{"QPushButton { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ff0000, stop: 1 #00ff00); }",
                  120, 0,
                  "QPushButton { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #00ff00, stop: 1 #0000ff); }"},
        // Selectors and comments are never colours, whatever they look like; named colours stay.
        ShiftCase{"QLabel#bad, QLabel#cafe { color: red; } /* #ff0000 */ QLabel { color: #ff0000; }", 120, 0,
                  "QLabel#bad, QLabel#cafe { color: red; } /* #ff0000 */ QLabel { color: #00ff00; }"},
        ShiftCase{"QLabel { qproperty-text: \"#ff0000ff\"; image: url(:/a/#ff0000.png); color: #abcdefgh; }", 120, 0,
                  "QLabel { qproperty-text: \"#ff0000ff\"; image: url(:/a/#ff0000.png); color: #abcdefgh; }"},
        // Text beyond ASCII stays byte for byte; next to a colour it is part of a name, as in CSS.
        ShiftCase{"QPushButton#按钮_生成代码 { color: #ff0000; border: 1px solid #f00中; } /* 红 */", 120, 0,
                  "QPushButton#按钮_生成代码 { color: #00ff00; border: 1px solid #f00中; } /* 红 */"},
        ShiftCase{"QLabel { color: 色#ff0000; background: 色rgb(255, 0, 0); }", 120, 0,
                  "QLabel { color: 色#ff0000; background: 色rgb(255, 0, 0); }"}));

// FNV-1a, 64 bits: a short fingerprint of a whole shifted sheet.
std::uint64_t fingerprint(const std::string& text)
{
    // This is the FNV-1a 64-bit offset basis, and the multiplier below is the FNV prime. Unsigned
    // overflow wraps modulo 2^64, which is well defined.
    std::uint64_t hash = 1469598103934665603ull;
    // Reading bytes as unsigned char mixes in bytes 128 to 255 as positive values rather than
    // sign-extended ones, so the hash is the same whether plain char is signed or not.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// One fingerprint row: the skin's file name under skins/ without .qss, the shift, and the expected
// hash of the shifted sheet.
struct ShippedShift {
    const char* skin;
    int hue;
    int saturation;
    std::uint64_t expected;
};

void PrintTo(const ShippedShift& s, std::ostream* out) { *out << s.skin << " " << s.hue << ", " << s.saturation; }

class ShippedSkins : public ::testing::TestWithParam<ShippedShift> {};

// The fingerprints were taken of the sheets the engine gave when it still shifted colours with
// Qt's colour class: the shipped skins come out byte for byte as they always have, on every
// system the engine is built for.
TEST_P(ShippedSkins, ShiftAsTheyAlwaysHave)
{
    const ShippedShift& s = GetParam();
    // For example, "simple-blue" reads skins/simple-blue.qss. skinSheet gives no value when the
    // header or the UTF-8 check fails.
    const std::optional<std::string> sheet = skinSheet(lookTestFile(std::string("skins/") + s.skin + ".qss"));
    // This is an ASSERT, so the dereference below never runs on an empty optional.
    ASSERT_TRUE(sheet.has_value());
    // A mismatch only says that the output changed. The text table above is where to pin down
    // which rule moved.
    EXPECT_EQ(fingerprint(shiftColours(*sheet, s.hue, s.saturation)), s.expected);
}

// Each skin gets the same thirteen shifts: no shift, both ends of the hue range, the saturation
// limits, and one-step shifts. The rows for 180 and -180 carry equal hashes, as the cyan rows
// above predict.
INSTANTIATE_TEST_SUITE_P(
    Fingerprints, ShippedSkins,
    ::testing::Values(
        ShippedShift{"default", 0, 0, 0x1a58f3a709ff46ffull}, ShippedShift{"default", 120, 0, 0xcf5f09cf4229126bull},
        ShippedShift{"default", -180, 0, 0x4642da1345704a8eull}, ShippedShift{"default", 180, 0, 0x4642da1345704a8eull},
        ShippedShift{"default", 37, -23, 0x1f7a96bbb91ce616ull}, ShippedShift{"default", -95, 64, 0xa0573758874b2735ull},
        ShippedShift{"default", 0, 100, 0xc9ec04d535f5ee07ull}, ShippedShift{"default", 0, -100, 0xa8a9535c0fddaabbull},
        ShippedShift{"default", 1, 1, 0xa4ac376a9099adaeull}, ShippedShift{"default", -1, -1, 0x6f60b85027ad9599ull},
        ShippedShift{"default", 90, 45, 0xa4d4f5324f603910ull}, ShippedShift{"default", -150, -70, 0xa8a9535c0fddaabbull},
        ShippedShift{"default", 179, 99, 0xb127611a8cbe438bull},
        ShippedShift{"simple-blue", 0, 0, 0x4728aca8fd430f03ull}, ShippedShift{"simple-blue", 120, 0, 0x8f9677c0ab7d3aefull},
        ShippedShift{"simple-blue", -180, 0, 0x713031e9b24d80ffull}, ShippedShift{"simple-blue", 180, 0, 0x713031e9b24d80ffull},
        ShippedShift{"simple-blue", 37, -23, 0x69a9aa53cb3e2f2aull}, ShippedShift{"simple-blue", -95, 64, 0x95f2968c10f5d023ull},
        ShippedShift{"simple-blue", 0, 100, 0xba076e2762d018d9ull}, ShippedShift{"simple-blue", 0, -100, 0x7fe71421be7a6b6dull},
        ShippedShift{"simple-blue", 1, 1, 0x61166c152d24d3b2ull}, ShippedShift{"simple-blue", -1, -1, 0x4b1a4d9abc2bf9cbull},
        ShippedShift{"simple-blue", 90, 45, 0x7606bc6e67aec3efull}, ShippedShift{"simple-blue", -150, -70, 0xe96480b9031331b9ull},
        ShippedShift{"simple-blue", 179, 99, 0x1d7cf20fbb999a12ull},
        ShippedShift{"chinese-style", 0, 0, 0x830846827b781e97ull}, ShippedShift{"chinese-style", 120, 0, 0x30b7b5e287febc7bull},
        ShippedShift{"chinese-style", -180, 0, 0x8c399500820ebc81ull}, ShippedShift{"chinese-style", 180, 0, 0x8c399500820ebc81ull},
        ShippedShift{"chinese-style", 37, -23, 0x28235b0296eb3755ull}, ShippedShift{"chinese-style", -95, 64, 0x0d17849d89c724a8ull},
        ShippedShift{"chinese-style", 0, 100, 0xafc518929e546217ull}, ShippedShift{"chinese-style", 0, -100, 0xd80c384c1ba8b2deull},
        ShippedShift{"chinese-style", 1, 1, 0xcf1ab3cb224cd435ull}, ShippedShift{"chinese-style", -1, -1, 0x38c270de2a13b7a5ull},
        ShippedShift{"chinese-style", 90, 45, 0xf715b7ac43e8c090ull}, ShippedShift{"chinese-style", -150, -70, 0x8a4194f47b460641ull},
        ShippedShift{"chinese-style", 179, 99, 0x6fdcda2bf68d6043ull}));

TEST(SkinSheet, TheMagicLineAndThenUtf8)
{
    const std::string sheet = "QPushButton#按钮_生成代码 { color: #ffffff; }\n";
    // Only the header line is taken off. The body comes back unchanged whether the header ends in
    // a bare newline or in a carriage return and newline.
    EXPECT_EQ(skinSheet("PELMORA-SKIN 1\n" + sheet), sheet);
    EXPECT_EQ(skinSheet("PELMORA-SKIN 1\r\n" + sheet), sheet);
    EXPECT_EQ(skinSheet("PELMORA-SKIN 1\n\xef\xbb\xbf" + sheet), sheet) << "a byte-order mark is no part of the sheet";
    // A header with no line ending and nothing after it is accepted and gives an empty sheet. That
    // is not the same as the refusal (no value) the loop below expects.
    EXPECT_EQ(skinSheet("PELMORA-SKIN 1"), std::string());
    // 18 bytes is the 15 of the header and newline plus A, NUL and B. The explicit lengths keep
    // the NUL inside both strings, where a plain literal would end.
    EXPECT_EQ(skinSheet(std::string("PELMORA-SKIN 1\nA\0B", 18)), std::string("A\0B", 3));

    // Versions 2 and 10 are both refused, so the version must be exactly 1 and not merely start
    // with it. The header must also start at the very first byte.
    for (const std::string& refused :
         {std::string(), std::string("QPushButton { color: #ffffff; }"), std::string("PELMORA-SKIN 2\nQLabel {}"),
          std::string("PELMORA-SKIN 10\nQLabel {}"), std::string(" PELMORA-SKIN 1\nQLabel {}"), std::string(".SHE\0\0\0\0", 8),
          std::string("PELMORA-SKIN 1\nQLabel { color: \xff\xfe; }"),
          std::string("PELMORA-SKIN 1\nQLabel {}\xe4\xb8"),         // cut inside its last character
          std::string("PELMORA-SKIN 1\nQLabel { color: \xc0\xa3; }"), // an overlong "#"
          std::string("PELMORA-SKIN 1\n\xed\xa0\x80")})               // a surrogate
        EXPECT_FALSE(skinSheet(refused).has_value()) << refused;
}

TEST(SkinSheet, PaletteRolesFromTheirOwnRule)
{
    // Only declarations inside the SkinPalette rule count. The colours of the QLabel and QLineEdit
    // rules around it are not read.
    const auto roles = skinPaletteRoles(
        "QLabel { color: #111111; }\nSkinPalette {\n    window: #f4f8fd;\n    link: #1a6fd8;\n    unknown-role: #123456;\n"
        "    text: red;\n    base: #80fff;\n    highlight: #c0ffee00;\n    button: #abc\n}\nQLineEdit { color: #222222; }");
    // Four of the seven declarations survive. unknown-role names no role, red is not a hex colour,
    // and #80fff has five digits. The rest come back in the order they are written.
    ASSERT_EQ(roles.size(), 4u);
    EXPECT_EQ(roles[0].role, PELMORA_ROLE_WINDOW);
    EXPECT_EQ(roles[0].argb, 0xfff4f8fdu);
    EXPECT_EQ(roles[1].role, PELMORA_ROLE_LINK);
    EXPECT_EQ(roles[1].argb, 0xff1a6fd8u);
    EXPECT_EQ(roles[2].role, PELMORA_ROLE_HIGHLIGHT);
    // An eight-digit colour is read alpha first: #c0ffee00 gives alpha c0 and RGB ffee00.
    EXPECT_EQ(roles[2].argb, 0xc0ffee00u);
    EXPECT_EQ(roles[3].role, PELMORA_ROLE_BUTTON);
    // #abc has no semicolon before the closing brace and is still read. Each of its three digits
    // is doubled and opaque alpha is added, giving 0xffaabbcc.
    EXPECT_EQ(roles[3].argb, 0xffaabbccu);

    EXPECT_TRUE(skinPaletteRoles("QLabel { color: #111111; }").empty());
    // The name must stand on its own, with its braces after it.
    EXPECT_TRUE(skinPaletteRoles("QLabel#MySkinPalette { window: #111111; }").empty());
    // Without an opening brace right after the name there is no rule, even though a closing brace
    // follows.
    EXPECT_TRUE(skinPaletteRoles("SkinPalette window: #111111; }").empty());
}

} // namespace
