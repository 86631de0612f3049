/*
 * Tests reduceColours, which maps a true-colour libgd picture to a palette and one palette index
 * per pixel. pictureOf paints a picture from a function of x and y, and squaredDistance and psnr
 * measure how far pixels lie from their palette colours. A picture already within the palette
 * limit must come back exactly, with masked pixels given the index equal to that limit. A gradient
 * and a noisy picture must use the full palette, give each sampled pixel its nearest colour and
 * keep the overall error above a PSNR floor.
 */
#include "picture/palette_reduction.h"

#include "picture/decode_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

using Pattern = std::function<int(int x, int y)>;

GdImage pictureOf(int width, int height, const Pattern& pattern)
{
    GdImage picture(gdImageCreateTrueColor(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gdImageSetPixel(picture.get(), x, y, pattern(x, y));
    return picture;
}

// Alpha is ignored. The largest value is 3 x 255² = 195075, well within int.
int squaredDistance(int pixel, const PalettePicture::Colour& colour)
{
    const int red = gdTrueColorGetRed(pixel) - colour.red;
    const int green = gdTrueColorGetGreen(pixel) - colour.green;
    const int blue = gdTrueColorGetBlue(pixel) - colour.blue;
    return red * red + green * green + blue * blue;
}

// PSNR over red, green and blue, in decibels.
double psnr(gdImagePtr picture, const PalettePicture& reduced)
{
    double squares = 0;
    const int width = gdImageSX(picture);
    for (int y = 0; y < gdImageSY(picture); ++y)
        for (int x = 0; x < width; ++x)
            squares += squaredDistance(gdImageTrueColorPixel(picture, x, y),
                                       reduced.palette[reduced.indices[static_cast<std::size_t>(y) * width + x]]);
    // The peak is 255 per channel over three channels and every pixel; an exact match leaves
    // squares at 0 and the result is infinite.
    return 10 * std::log10(255.0 * 255.0 * 3 * width * gdImageSY(picture) / squares);
}

// A flat picture of 200 colours, some see-through pixels among them: each kept exactly, the
// see-through ones given the index after the palette.
TEST(PaletteReduction, FewColoursAreKeptExactly)
{
    const GdImage picture = pictureOf(40, 50, [](int x, int y) {
        // n runs 0 to 199: x / 4 picks one of 10 columns and y / 2.5 one of 20 bands (49 / 2.5 =
        // 19.6, cut to 19). Blue is n itself, so the 200 colours are distinct and fit the 255
        // slots.
        const int n = (x / 4) * 20 + y / 2.5;
        return gdTrueColor((n * 37) % 256, (n * 91) % 256, n);
    });
    std::vector<bool> clear(40 * 50);
    // Every seventh pixel in row-major order is masked, which spreads masked pixels over varying
    // columns.
    for (std::size_t i = 0; i < clear.size(); i += 7)
        clear[i] = true;
    const PalettePicture reduced = reduceColours(picture.get(), 255, clear);
    ASSERT_LE(reduced.palette.size(), 255u);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * 40 + x;
            if (clear[at]) {
                ASSERT_EQ(reduced.indices[at], 255) << x << ", " << y;
                continue;
            }
            ASSERT_LT(reduced.indices[at], reduced.palette.size());
            ASSERT_EQ(squaredDistance(gdImageTrueColorPixel(picture.get(), x, y), reduced.palette[reduced.indices[at]]), 0)
                << x << ", " << y;
        }
}

// Pictures of far more colours than the palette holds: every pixel gets the palette colour
// nearest to its own, and the palette follows the picture closely enough that a smooth
// gradient and a noisy photo-like picture stay above these PSNRs (38.2 and 34.5 dB when this
// was written).
TEST(PaletteReduction, ManyColoursGetTheNearestOfAPaletteThatFollowsThePicture)
{
    std::uint32_t noise = 12345;
    const struct {
        const char* name;
        Pattern pattern;
        double leastPsnr;
    } cases[] = {
        {"gradient", [](int x, int y) { return gdTrueColor(30 + x * 200 / 640, 40 + y * 180 / 160, 220 - (x + y) * 150 / 800); }, 37},
        {"photo-like", [&](int x, int y) {
             // A linear congruential step on the captured state, so the picture depends on
             // pictureOf visiting pixels row by row. The grain runs -12 to 11 and is added to each
             // channel, clamped to 0..255.
             noise = noise * 1664525u + 1013904223u;
             const int grain = static_cast<int>((noise >> 24) % 24) - 12;
             const auto channel = [&](int value) { return std::clamp(value + grain, 0, 255); };
             return gdTrueColor(channel(80 + x * 150 / 640), channel(60 + y * 170 / 160), channel(200 - (x + y) * 120 / 800));
         }, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GdImage picture = pictureOf(640, 160, c.pattern);
        // An empty mask, so no pixel is masked and all 256 entries are free for colours.
        const PalettePicture reduced = reduceColours(picture.get(), 256, {});
        EXPECT_EQ(reduced.palette.size(), 256u);
        EXPECT_GE(psnr(picture.get(), reduced), c.leastPsnr);
        // Checks every fifth column of every third row against an exhaustive search rather than
        // all 102 400 pixels. Only distances are compared, so ties between palette colours pass.
        for (int y = 0; y < 160; y += 3)
            for (int x = 0; x < 640; x += 5) {
                const int pixel = gdImageTrueColorPixel(picture.get(), x, y);
                int nearest = std::numeric_limits<int>::max();
                for (const PalettePicture::Colour& colour : reduced.palette)
                    nearest = std::min(nearest, squaredDistance(pixel, colour));
                ASSERT_EQ(squaredDistance(pixel, reduced.palette[reduced.indices[static_cast<std::size_t>(y) * 640 + x]]), nearest)
                    << x << ", " << y;
            }
    }
}

} // namespace
