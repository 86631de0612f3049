/*
 * Makes and reads test pictures with libgd and zlib. encodeWithGd paints a pattern into a
 * true-colour image and hands it to libgd's encoder for the chosen container. decodeWithGd feeds
 * bytes to the matching libgd decoder and keeps only the size it reports. blackPng builds a PNG by
 * hand, chunk by chunk, through the helpers that write big-endian integers and CRC-framed chunks.
 * The two put functions patch 16-bit fields of already encoded bytes in either byte order.
 */
#include "tests/picture/gd_pictures.h"

#include <gd.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace {

// Lets std::unique_ptr release a gdImage with gdImageDestroy instead of delete, so each return or
// throw frees the picture.
struct ImageDeleter {
    void operator()(gdImagePtr image) const { gdImageDestroy(image); }
};
using Image = std::unique_ptr<gdImage, ImageDeleter>;

// Appends the four bytes of value most significant first, as PNG stores lengths, sizes and CRCs;
// 13 gives 00 00 00 0D.
void appendBigEndian32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

// Frames one PNG chunk: a length that counts the data alone, then type and data, then a CRC-32
// over type and data together but not the length, which is why the two are joined into typed
// first.
void appendChunk(std::string& png, std::string_view type, std::string_view data)
{
    appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    png += typed;
    appendBigEndian32(png, static_cast<std::uint32_t>(
                               crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

} // namespace

std::string encodeWithGd(ImageKind kind, int width, int height)
{
    Image image(gdImageCreateTrueColor(width, height));
    // Red grows with x and green with y, each scaled into 0..254 (x = 36 of width 37 gives
    // 36*255/37 = 248), and blue is x XOR y masked to a byte, so neighbouring pixels differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gdImageSetPixel(image.get(), x, y, gdTrueColor((x * 255) / width, (y * 255) / height, (x ^ y) & 0xFF));
    int size = 0;
    void* bytes = nullptr;
    switch (kind) {
    case ImageKind::Png: bytes = gdImagePngPtr(image.get(), &size); break;
    // 85 is the JPEG quality passed to libgd.
    case ImageKind::Jpeg: bytes = gdImageJpegPtr(image.get(), &size, 85); break;
    case ImageKind::Gif:
        // Reduces the picture to a palette of at most 256 colours without dithering (the 0
        // argument), since GIF holds only palette pixels.
        gdImageTrueColorToPalette(image.get(), 0, 256);
        bytes = gdImageGifPtr(image.get(), &size);
        break;
    // The last argument is the compression flag, 0 for uncompressed BMP.
    case ImageKind::Bmp: bytes = gdImageBmpPtr(image.get(), &size, 0); break;
    case ImageKind::Webp: bytes = gdImageWebpPtr(image.get(), &size); break;
    case ImageKind::Tiff: bytes = gdImageTiffPtr(image.get(), &size); break;
    }
    if (!bytes)
        throw std::runtime_error("libgd could not encode the test picture");
    // Copies libgd's buffer into the string before releasing it with gdFree, the release call
    // libgd pairs with its *Ptr encoders.
    std::string result(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    gdFree(bytes);
    return result;
}

std::optional<DecodedSize> decodeWithGd(ImageKind kind, std::string_view bytes)
{
    // The libgd readers take a non-const void*, hence the cast.
    void* data = const_cast<char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    Image image;
    switch (kind) {
    case ImageKind::Png: image.reset(gdImageCreateFromPngPtr(size, data)); break;
    case ImageKind::Jpeg: image.reset(gdImageCreateFromJpegPtr(size, data)); break;
    case ImageKind::Gif: image.reset(gdImageCreateFromGifPtr(size, data)); break;
    case ImageKind::Bmp: image.reset(gdImageCreateFromBmpPtr(size, data)); break;
    case ImageKind::Webp: image.reset(gdImageCreateFromWebpPtr(size, data)); break;
    case ImageKind::Tiff: image.reset(gdImageCreateFromTiffPtr(size, data)); break;
    }
    // Truncated, foreign or otherwise refused bytes leave image null and give no size instead of
    // an error.
    if (!image)
        return std::nullopt;
    return DecodedSize{gdImageSX(image.get()), gdImageSY(image.get())};
}

std::string blackPng(std::uint32_t width, std::uint32_t height)
{
    std::string header;
    appendBigEndian32(header, width);
    appendBigEndian32(header, height);
    // With the two 32-bit sizes, these five bytes make the 13 bytes an IHDR must hold.
    header += std::string("\x01\x00\x00\x00\x00", 5); // 1 bit grey, no interlace

    // Each row: filter byte 0 and width bits of zero, all streamed through one deflate.
    const std::string row(1 + (width + 7) / 8, '\0');
    // Value-initialised, so zalloc, zfree and opaque are null and deflateInit uses zlib's default
    // allocator.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::string compressed;
    unsigned char buffer[1 << 16];
    // Each row is 1 + (width + 7) / 8 bytes, e.g. 514 for width 4097. Only the last row is fed
    // with Z_FINISH, so all rows form one deflate stream; earlier rows may leave output pending.
    for (std::uint32_t y = 0; y < height; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A buffer left completely full may mean more output is waiting, so deflate runs again
        // until it stops short of the 64 KiB.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    // The eight-byte PNG signature, then IHDR, one IDAT holding every row, and an empty IEND.
    std::string png("\x89PNG\r\n\x1A\n");
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

// Writes the low 16 bits of value, high byte first. Higher bits are dropped (0x12345 writes 23
// 45), and at() throws std::out_of_range if the field would pass the end.
void putBigEndian16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes.at(at) = static_cast<char>(value >> 8 & 0xFF);
    bytes.at(at + 1) = static_cast<char>(value & 0xFF);
}

// The same write with the low byte first; 0x1234 writes 34 12.
void putLittleEndian16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes.at(at) = static_cast<char>(value & 0xFF);
    bytes.at(at + 1) = static_cast<char>(value >> 8 & 0xFF);
}
