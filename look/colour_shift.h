#pragma once

#include <cstdint>

struct Rgb8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// The colour turned by `hueShift` degrees round the colour wheel and its saturation moved by
// `saturationShift` percent points, held to 0 to 100 %; a grey has no hue and comes back as it
// is. The arithmetic is single-precision on 16-bit channels, hue in hundredths of a degree, so
// that every colour comes out as the program's skins have always shown it.
Rgb8 shiftedColour(Rgb8 colour, int hueShift, int saturationShift);
