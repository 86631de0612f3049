#include "look/colour_shift.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The shift as the engine did it with Qt's colour class before it was made free of Qt.
QColor shiftedByQt(QColor colour, int hueShift, int saturationShift)
{
    float hue, saturation, value, alpha;
    colour.getHsvF(&hue, &saturation, &value, &alpha);
    if (hue < 0)
        return colour;
    hue = std::fmod(hue * 360.0f + static_cast<float>(hueShift) + 720.0f, 360.0f) / 360.0f;
    saturation = std::clamp(saturation + static_cast<float>(saturationShift) / 100.0f, 0.0f, 1.0f);
    return QColor::fromHsvF(hue, saturation, value, alpha).toRgb();
}

// Every colour of a lattice through the RGB cube (each channel 0, 4, ... 252 and 255), under
// shifts at the ends of both ranges, one step from no shift and in between: the engine's own
// arithmetic gives what Qt's gives, to the last bit of each channel.
TEST(ShiftedColour, AgreesWithQtsColourClass)
{
    struct Shift {
        int hue, saturation;
    };
    const Shift shifts[] = {{0, 0},    {120, 0},  {-180, 0}, {180, 0},  {37, -23}, {-95, 64},
                            {0, 100},  {0, -100}, {1, 1},    {-1, -1},  {179, 99}, {-150, -70}};
    std::vector<int> levels;
    for (int level = 0; level < 256; level += 4)
        levels.push_back(level);
    levels.push_back(255);
    for (const Shift& shift : shifts) {
        int differences = 0;
        for (const int r : levels)
            for (const int g : levels)
                for (const int b : levels) {
                    const QColor expected = shiftedByQt(QColor(r, g, b), shift.hue, shift.saturation);
                    const Rgb8 own = shiftedColour(
                        {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}, shift.hue, shift.saturation);
                    if (own != Rgb8{std::uint8_t(expected.red()), std::uint8_t(expected.green()),
                                    std::uint8_t(expected.blue())} && ++differences <= 3)
                        ADD_FAILURE() << "shift " << shift.hue << ", " << shift.saturation << ": " << r << " " << g
                                      << " " << b << " gives " << int(own.red) << " " << int(own.green) << " "
                                      << int(own.blue) << ", Qt " << expected.red() << " " << expected.green() << " "
                                      << expected.blue();
                }
        EXPECT_EQ(differences, 0) << "shift " << shift.hue << ", " << shift.saturation;
    }
}

} // namespace
