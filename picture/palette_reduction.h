#pragma once

#include <gd.h>

#include <cstdint>
#include <vector>

// A picture reduced to at most `maxColours` colours (at most 256), as GIF holds it: a palette
// and one index a pixel, rows top down.
struct PalettePicture {
    struct Colour {
        std::uint8_t red, green, blue;
        bool operator==(const Colour&) const = default;
    };
    std::vector<Colour> palette;
    std::vector<std::uint8_t> indices;
};

// Chooses the palette for the opaque pixels of a true-colour picture and gives each its nearest
// palette colour. A picture of no more colours than the palette holds keeps them exactly.
// Otherwise the palette starts from a median cut of a 32-level-a-channel histogram, each box
// cut where the two halves' squared error is least, and is then refined by k-means rounds on
// that histogram's cell means; every pixel gets the colour nearest to its own, without
// dithering. Pixels for which `isClear` holds get no colour of their own: their index is
// `maxColours` (the caller's transparent colour).
PalettePicture reduceColours(gdImagePtr picture, int maxColours, const std::vector<bool>& isClear);
