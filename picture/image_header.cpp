#include "picture/image_header.h"

#include <cstddef>

namespace {

// Bounds-checked reads of fixed-width integers; every caller checks `has` first.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    bool has(std::size_t at, std::size_t count) const
    {
        return at <= data_.size() && count <= data_.size() - at;
    }
    bool equals(std::size_t at, std::string_view text) const
    {
        return has(at, text.size()) && data_.substr(at, text.size()) == text;
    }
    std::uint32_t u8(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::uint32_t be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    std::uint32_t le16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t le24(std::size_t at) const { return le16(at) | u8(at + 2) << 16; }
    std::uint32_t le32(std::size_t at) const { return le16(at) | le16(at + 2) << 16; }

private:
    std::string_view data_;
};

std::optional<ImageHeader> sized(ImageKind kind, std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0)
        return std::nullopt;
    return ImageHeader{kind, width, height};
}

// The signature, then IHDR, which libpng insists on as the first chunk.
std::optional<ImageHeader> readPng(const Bytes& bytes)
{
    if (!bytes.has(0, 24) || bytes.be32(8) != 13 || !bytes.equals(12, "IHDR"))
        return std::nullopt;
    return sized(ImageKind::Png, bytes.be32(16), bytes.be32(20));
}

// The position of the next marker's code from `at`, stepping over the bytes between markers as
// libjpeg does: fill bytes 0xFF, and in a scan's data every byte but a 0xFF and the zero stuffed
// after a 0xFF of the data. Nothing when the bytes end first.
std::optional<std::size_t> nextMarker(const Bytes& bytes, std::size_t at)
{
    for (;;) {
        while (bytes.has(at, 1) && bytes.u8(at) != 0xFF)
            ++at;
        while (bytes.has(at, 1) && bytes.u8(at) == 0xFF)
            ++at;
        if (!bytes.has(at, 1))
            return std::nullopt;
        if (bytes.u8(at) != 0)
            return at;
    }
}

// Walks the markers as libjpeg does. The size is the first frame header's (SOFn); bytes between
// markers are skipped as libjpeg skips them; a scan, an end or a second start of image before
// any frame header means there is no size to read. After the frame header the scans are
// counted to the end of the image, their data and restart markers stepped over; a picture cut
// short keeps the scans it has, as its decoder shows what arrived.
std::optional<ImageHeader> readJpeg(const Bytes& bytes)
{
    std::optional<ImageHeader> header;
    std::uint32_t scans = 0;
    for (std::size_t at = 2;;) {
        const std::optional<std::size_t> code = nextMarker(bytes, at);
        if (!code)
            return header;
        const std::uint32_t marker = bytes.u8(*code);
        at = *code + 1;
        const bool standalone = (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
        if (standalone)
            continue;
        if (marker == 0xD9)
            return header;
        if (marker == 0xD8 || (!header && marker == 0xDA))
            return std::nullopt;
        if (!bytes.has(at, 2))
            return header;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !header) {
            if (!bytes.has(at, 7))
                return std::nullopt;
            header = sized(ImageKind::Jpeg, bytes.be16(at + 5), bytes.be16(at + 3));
            if (!header)
                return std::nullopt;
        }
        const std::uint32_t length = bytes.be16(at);
        if (length < 2)
            return header;
        at += length;
        if (marker == 0xDA && ++scans > maxJpegScans) {
            header->tooManyScans = true;
            return header;
        }
    }
}

// The logical screen, then on to the first image descriptor the way libgd reads it: extensions
// are skipped block by block, any other stray byte alone.
std::optional<ImageHeader> readGif(const Bytes& bytes)
{
    if (!bytes.has(0, 13))
        return std::nullopt;
    const std::uint32_t screenWidth = bytes.le16(6);
    const std::uint32_t screenHeight = bytes.le16(8);
    const std::uint32_t flags = bytes.u8(10);
    std::size_t at = 13;
    if (flags & 0x80)
        at += 3 * (2u << (flags & 0x07));
    while (bytes.has(at, 1)) {
        const std::uint32_t introducer = bytes.u8(at++);
        if (introducer == ';')
            return std::nullopt;
        if (introducer == '!') {
            ++at;
            std::uint32_t blockSize = 1;
            while (blockSize != 0) {
                if (!bytes.has(at, 1))
                    return std::nullopt;
                blockSize = bytes.u8(at);
                at += 1 + blockSize;
            }
            continue;
        }
        if (introducer != ',')
            continue;
        if (!bytes.has(at, 9))
            return std::nullopt;
        const std::uint32_t left = bytes.le16(at), top = bytes.le16(at + 2);
        const std::uint32_t width = bytes.le16(at + 4), height = bytes.le16(at + 6);
        if (width == 0 || height == 0 || left + width > screenWidth || top + height > screenHeight)
            return std::nullopt;
        return sized(ImageKind::Gif, screenWidth, screenHeight);
    }
    return std::nullopt;
}

// The info header versions libgd reads: Windows 3, 4 and 5 and OS/2 2 with signed 32-bit sizes
// (a negative height stores the rows top down), OS/2 1 with unsigned 16-bit ones.
std::optional<ImageHeader> readBmp(const Bytes& bytes)
{
    if (!bytes.has(14, 4))
        return std::nullopt;
    const std::uint32_t infoSize = bytes.le32(14);
    if (infoSize == 12) {
        if (!bytes.has(18, 4))
            return std::nullopt;
        return sized(ImageKind::Bmp, bytes.le16(18), bytes.le16(20));
    }
    if (infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return std::nullopt;
    if (!bytes.has(18, 8))
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(bytes.le32(18));
    const auto height = static_cast<std::int32_t>(bytes.le32(22));
    if (width <= 0 || height == INT32_MIN)
        return std::nullopt;
    return sized(ImageKind::Bmp, static_cast<std::uint32_t>(width),
                 static_cast<std::uint32_t>(height < 0 ? -height : height));
}

// RIFF "WEBP" whose first chunk is the extended header (its canvas, which libwebp requires a
// still image to match), a lossy or a lossless bitstream.
std::optional<ImageHeader> readWebp(const Bytes& bytes)
{
    if (bytes.equals(12, "VP8X") && bytes.has(20, 10))
        return sized(ImageKind::Webp, bytes.le24(24) + 1, bytes.le24(27) + 1);
    if (bytes.equals(12, "VP8L") && bytes.has(20, 5) && bytes.u8(20) == 0x2F) {
        const std::uint32_t bits = bytes.le32(21);
        return sized(ImageKind::Webp, (bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1);
    }
    const bool keyFrame = bytes.has(20, 10) && (bytes.u8(20) & 1) == 0;
    if (bytes.equals(12, "VP8 ") && keyFrame && bytes.equals(23, "\x9D\x01\x2A"))
        return sized(ImageKind::Webp, bytes.le16(26) & 0x3FFF, bytes.le16(28) & 0x3FFF);
    return std::nullopt;
}

// The first directory of a classic TIFF, as libtiff opens it. The size tags must each appear
// once, as one SHORT or LONG; anything else is refused rather than guessed at.
std::optional<ImageHeader> readTiff(const Bytes& bytes)
{
    const bool little = bytes.equals(0, "II");
    const auto u16 = [&](std::size_t at) { return little ? bytes.le16(at) : bytes.be16(at); };
    const auto u32 = [&](std::size_t at) { return little ? bytes.le32(at) : bytes.be32(at); };
    if (!bytes.has(0, 8) || u16(2) != 42)
        return std::nullopt;
    const std::size_t directory = u32(4);
    if (!bytes.has(directory, 2))
        return std::nullopt;
    const std::size_t entries = u16(directory);
    if (!bytes.has(directory + 2, entries * 12))
        return std::nullopt;

    enum { Width, Length, TileWidth, TileLength, Count };
    const std::uint32_t tags[Count] = {256, 257, 322, 323};
    std::uint32_t values[Count] = {};
    bool seen[Count] = {};
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        for (int which = 0; which < Count; ++which) {
            if (u16(entry) != tags[which])
                continue;
            const std::uint32_t type = u16(entry + 2);
            if (seen[which] || u32(entry + 4) != 1 || (type != 3 && type != 4))
                return std::nullopt;
            seen[which] = true;
            values[which] = type == 3 ? u16(entry + 8) : u32(entry + 8);
        }
    }
    auto header = sized(ImageKind::Tiff, values[Width], values[Length]);
    if (header) {
        header->tileWidth = values[TileWidth];
        header->tileHeight = values[TileLength];
    }
    return header;
}

bool withinBound(std::uint64_t width, std::uint64_t height)
{
    return width <= maxDecodedSide && height <= maxDecodedSide && width * height <= maxDecodedPixels;
}

} // namespace

std::optional<ImageHeader> readImageHeader(std::string_view data)
{
    const Bytes bytes(data);
    if (bytes.equals(0, "\x89PNG\r\n\x1A\n"))
        return readPng(bytes);
    if (bytes.equals(0, "\xFF\xD8"))
        return readJpeg(bytes);
    if (bytes.equals(0, "GIF87a") || bytes.equals(0, "GIF89a"))
        return readGif(bytes);
    if (bytes.equals(0, "BM"))
        return readBmp(bytes);
    if (bytes.equals(0, "RIFF") && bytes.equals(8, "WEBP"))
        return readWebp(bytes);
    if (bytes.equals(0, "II") || bytes.equals(0, "MM"))
        return readTiff(bytes);
    return std::nullopt;
}

bool withinDecodeBound(const ImageHeader& header)
{
    return withinBound(header.width, header.height) && withinBound(header.tileWidth, header.tileHeight)
        && !header.tooManyScans;
}
