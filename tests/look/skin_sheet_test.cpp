#include "look/skin_sheet.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ShiftCase {
    const char* sheet;
    int hue;
    int saturation;
    const char* expected;
};

void PrintTo(const ShiftCase& c, std::ostream* out)
{
    *out << "hue " << c.hue << ", saturation " << c.saturation << ": " << c.sheet;
}

class ShiftColours : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColours, TurnsTheColoursOfTheRules)
{
    const ShiftCase& c = GetParam();
    EXPECT_EQ(shiftColours(QString::fromUtf8(c.sheet), c.hue, c.saturation).toStdString(), c.expected);
}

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
                  "QLabel { qproperty-text: \"#ff0000ff\"; image: url(:/a/#ff0000.png); color: #abcdefgh; }"}));

TEST(SkinSheet, TheMagicLineAndThenUtf8)
{
    const QString sheet = QString::fromUtf8("QPushButton#按钮_生成代码 { color: #ffffff; }\n");
    EXPECT_EQ(skinSheet(QByteArray("PELMORA-SKIN 1\n") + sheet.toUtf8()), sheet);
    EXPECT_EQ(skinSheet(QByteArray("PELMORA-SKIN 1\r\n") + sheet.toUtf8()), sheet);
    EXPECT_EQ(skinSheet(QByteArray("PELMORA-SKIN 1")), QString());

    for (const QByteArray& refused :
         {QByteArray(), QByteArray("QPushButton { color: #ffffff; }"), QByteArray("PELMORA-SKIN 2\nQLabel {}"),
          QByteArray("PELMORA-SKIN 10\nQLabel {}"), QByteArray(" PELMORA-SKIN 1\nQLabel {}"), QByteArray(".SHE\0\0\0\0", 8),
          QByteArray("PELMORA-SKIN 1\nQLabel { color: \xff\xfe; }")})
        EXPECT_FALSE(skinSheet(refused).has_value()) << refused.toStdString();
}

TEST(SkinSheet, PaletteRolesFromTheirOwnRule)
{
    const auto roles = skinPaletteRoles(QStringLiteral(
        "QLabel { color: #111111; }\nSkinPalette {\n    window: #f4f8fd;\n    link: #1a6fd8;\n    unknown-role: #123456;\n"
        "    text: red;\n}\nQLineEdit { color: #222222; }"));
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0].first, QPalette::Window);
    EXPECT_EQ(roles[0].second, QColor(0xf4, 0xf8, 0xfd));
    EXPECT_EQ(roles[1].first, QPalette::Link);
    EXPECT_EQ(roles[1].second, QColor(0x1a, 0x6f, 0xd8));

    EXPECT_TRUE(skinPaletteRoles(QStringLiteral("QLabel { color: #111111; }")).empty());
}

} // namespace
