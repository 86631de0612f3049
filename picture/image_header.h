#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The encoded-image containers the transcoder knows how to decode.
enum class ImageKind { Png, Jpeg, Gif, Bmp, Webp, Tiff };

// What an image's header says about the memory its decoder will ask for.
struct ImageHeader {
    ImageKind kind;
    std::uint32_t width;
    std::uint32_t height;
    // A tiled TIFF's tile, which the decoder buffers whole; 0 x 0 for everything else.
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;

    bool operator==(const ImageHeader&) const = default;
};

// Reads the container and pixel size from the header bytes alone, walking them the way the
// container's decoder does, so the size is the one that decoder will allocate. For a GIF it is
// the logical screen, which the first frame is checked to fit in. Nothing when the bytes are
// no known container or the size cannot be read (truncated, zero, contradictory).
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

// The largest picture a decoder may be handed. The pixel count keeps a picture worker below
// 300 MB at its peak: its worst picture, a progressive CMYK JPEG without subsampling, has the
// decoder hold 8 bytes of coefficients a pixel beside libgd's 4-byte pixels, next to a download
// of up to 32 MiB.
inline constexpr std::uint32_t maxDecodedSide = 16384;
inline constexpr std::uint64_t maxDecodedPixels = 4096 * 4096;

// True when the picture, and a TIFF's tile, stay within the sides and pixel count above.
bool withinDecodeBound(const ImageHeader& header);
