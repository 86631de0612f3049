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
    // A JPEG of more scans than maxJpegScans, which its decoder would walk the picture for each.
    bool tooManyScans = false;

    bool operator==(const ImageHeader&) const = default;
};

// Reads the container and pixel size from the header bytes alone, walking them the way the
// container's decoder does, so the size is the one that decoder will allocate. For a GIF it is
// the logical screen, which the first frame is checked to fit in; a JPEG's markers are walked to
// its end, to count its scans. Nothing when the bytes are no known container or the size cannot
// be read (truncated, zero, contradictory).
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

// The largest picture a decoder may be handed. The pixel count keeps a picture worker below
// 300 MB at its peak: its worst picture, a progressive CMYK JPEG without subsampling, has the
// decoder hold 8 bytes of coefficients a pixel beside libgd's 4-byte pixels, next to a download
// of up to 32 MiB.
inline constexpr std::uint32_t maxDecodedSide = 16384;
inline constexpr std::uint64_t maxDecodedPixels = 4096 * 4096;

// The most scans of a JPEG a decoder may be handed. A progressive decoder walks every block of a
// scan's component once for each scan, however few bytes the scan holds (one end-of-band run
// covers 32 767 blocks in two bytes): 20 000 scans of a 4096 x 4096 picture, 0.7 MB, kept a
// decoder busy for 23.5 s. Encoders write about ten (libjpeg's progression: 10 scans for colour,
// 6 for grey); a scan of its own for every coefficient of each of three colours is under 200. A
// thousand scans of the largest picture the bound lets through took 2.5 s of CPU time here, below
// a picture job's CPU limit, which stays the second line. Every other marker costs a decoder in
// proportion to its bytes, which the download's cap bounds: tables are read once and rebuilt
// once a scan, other segments are skipped or copied.
inline constexpr std::uint32_t maxJpegScans = 1000;

// True when the picture, and a TIFF's tile, stay within the sides and pixel count above, and a
// JPEG within the scans.
bool withinDecodeBound(const ImageHeader& header);
