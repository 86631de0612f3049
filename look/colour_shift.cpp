#include "look/colour_shift.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float channelMax = 65535.0f;
constexpr int noHue = 65535;

// Half away from zero, as the skins' colours have always been rounded; only non-negative
// values come here.
int rounded(float value) { return static_cast<int>(value + 0.5f); }

// An 8-bit channel on the 16-bit scale and back (the nearest 8-bit value).
int widened(std::uint8_t channel) { return channel * 257; }
std::uint8_t narrowed(int channel) { return static_cast<std::uint8_t>((channel + 128) / 257); }

struct Hsv16 {
    int hue;        // hundredths of a degree, 0 to 35999; noHue for a grey
    int saturation; // 0 to 65535
    int value;      // 0 to 65535
};

Hsv16 toHsv(Rgb8 colour)
{
    const float r = static_cast<float>(widened(colour.red)) / channelMax;
    const float g = static_cast<float>(widened(colour.green)) / channelMax;
    const float b = static_cast<float>(widened(colour.blue)) / channelMax;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    Hsv16 hsv{noHue, 0, rounded(max * channelMax)};
    if (std::fabs(delta) <= 0.00001f)
        return hsv;
    hsv.saturation = rounded((delta / max) * channelMax);
    float hue;
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0f + (b - r) / delta;
    else
        hue = 4.0f + (r - g) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    hsv.hue = rounded(hue * 100.0f);
    return hsv;
}

Rgb8 toRgb(Hsv16 hsv)
{
    if (hsv.saturation == 0 || hsv.hue == noHue) {
        const std::uint8_t grey = narrowed(hsv.value);
        return {grey, grey, grey};
    }
    const float h = hsv.hue == 36000 ? 0.0f : static_cast<float>(hsv.hue) / 6000.0f;
    const float s = static_cast<float>(hsv.saturation) / channelMax;
    const float v = static_cast<float>(hsv.value) / channelMax;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - (s * f));
    const float t = v * (1.0f - (s * (1.0f - f)));
    float r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return {narrowed(rounded(r * channelMax)), narrowed(rounded(g * channelMax)), narrowed(rounded(b * channelMax))};
}

} // namespace

Rgb8 shiftedColour(Rgb8 colour, int hueShift, int saturationShift)
{
    const Hsv16 own = toHsv(colour);
    if (own.hue == noHue)
        return colour;
    // As fractions first, the way the shift has always been worked out, then back to the
    // 16-bit scale.
    float hue = static_cast<float>(own.hue) / 36000.0f;
    float saturation = static_cast<float>(own.saturation) / channelMax;
    hue = std::fmod(hue * 360.0f + static_cast<float>(hueShift) + 720.0f, 360.0f) / 360.0f;
    saturation = std::clamp(saturation + static_cast<float>(saturationShift) / 100.0f, 0.0f, 1.0f);
    const float value = static_cast<float>(own.value) / channelMax;
    return toRgb({rounded(hue * 36000.0f), rounded(saturation * channelMax), rounded(value * channelMax)});
}
