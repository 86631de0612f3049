/*
 * Builds test pictures. Most draw a pattern into a libgd true-colour image and encode it through a
 * callback. The CMYK JPEG is written with libjpeg directly. makeManyScanJpeg assembles its
 * segments by hand, using JpegBits for the entropy-coded data.
 */
#include "tests/support/test_pictures.h"

#include <gd.h>

// jpeglib.h leaves FILE and size_t to its includer.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

using Pattern = std::function<int(int x, int y)>;

// The pattern's alpha is kept only when `keepAlpha`; otherwise it is blended onto black.
std::string encoded(int width, int height, const std::function<void*(gdImagePtr, int*)>& encode,
                    const Pattern& pattern = {}, bool keepAlpha = false)
{
    gdImagePtr image = gdImageCreateTrueColor(width, height);
    // With blending off, each pixel's alpha is written as given. With it on, each pixel is blended
    // onto the black canvas.
    gdImageAlphaBlending(image, keepAlpha ? 0 : 1);
    gdImageSaveAlpha(image, keepAlpha ? 1 : 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gdImageSetPixel(image, x, y,
                            pattern ? pattern(x, y) : gdTrueColor((x * 255) / width, (y * 255) / height, (x ^ y) & 0xFF));
    int size = 0;
    void* bytes = encode(image, &size);
    // An encoder that returns null yields an empty string.
    std::string result = bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
    gdFree(bytes);
    gdImageDestroy(image);
    return result;
}

// Writes bits most significant first, with the byte stuffing of JPEG entropy-coded data (a
// 0xFF byte is followed by 0x00) and padding with 1 bits at the end of a scan.
class JpegBits {
public:
    explicit JpegBits(std::string& out) : out_(out) {}

    void put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            // Shifts in bit i of bits, starting from the highest of count bits.
            current_ = static_cast<std::uint8_t>(current_ << 1 | (bits >> i & 1));
            if (++filled_ == 8)
                flush();
        }
    }
    void finish()
    {
        // Pads with 1 bits up to a byte boundary. It does nothing when the writer is already
        // aligned.
        while (filled_ != 0)
            put(1, 1);
    }

private:
    void flush()
    {
        out_ += static_cast<char>(current_);
        // Stuffing: a 0x00 after each 0xFF keeps entropy data from looking like a marker.
        if (current_ == 0xFF)
            out_ += '\0';
        current_ = 0;
        filled_ = 0;
    }

    std::string& out_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

void appendSegment(std::string& jpeg, std::uint8_t marker, const std::string& body)
{
    // The length counts its own two bytes but not the marker and is written big-endian. For
    // example, a 65-byte body gives 0x00 0x43.
    const std::size_t length = body.size() + 2;
    jpeg += '\xFF';
    jpeg += static_cast<char>(marker);
    jpeg += static_cast<char>(length >> 8);
    jpeg += static_cast<char>(length & 0xFF);
    jpeg += body;
}

std::string bytes(std::initializer_list<int> values) { return std::string(values.begin(), values.end()); }

// A Huffman table of one symbol, coded as the single bit 0.
std::string oneSymbolTable(int tableClass, int symbol)
{
    // The class goes in the high nibble with table id 0. The counts are one code of length 1, then
    // fifteen zeros for lengths 2 to 16, then the symbol.
    std::string table = bytes({tableClass << 4, 1});
    table += std::string(15, '\0');
    table += static_cast<char>(symbol);
    return table;
}

} // namespace

std::string makePng(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImagePngPtr(image, size); });
}

std::string makeJpeg(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImageJpegPtr(image, size, 85); });
}

std::string makeGif(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) {
        gdImageTrueColorToPalette(image, 0, 256);
        return gdImageGifPtr(image, size);
    });
}

std::string makePhotoLikePng(int width, int height)
{
    // A fixed seed makes equal sizes give identical bytes. The top byte modulo 24, minus 12, gives
    // grain from -12 to 11.
    std::uint32_t noise = 12345;
    const Pattern photo = [&](int x, int y) {
        noise = noise * 1664525u + 1013904223u;
        const int grain = static_cast<int>((noise >> 24) % 24) - 12;
        const auto channel = [&](int value) { return std::clamp(value + grain, 0, 255); };
        return gdTrueColor(channel(80 + (x * 150) / width), channel(60 + (y * 170) / height),
                           channel(200 - ((x + y) * 120) / (width + height)));
    };
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImagePngPtr(image, size); }, photo);
}

std::string makeRgbaPng(int width, int height)
{
    const Pattern translucent = [&](int x, int y) {
        // Alpha runs from 0 (opaque) at the top left toward gdAlphaMax at the bottom right.
        return gdTrueColorAlpha((x * 255) / width, (y * 255) / height, (x ^ y) & 0xFF, ((x + y) * gdAlphaMax) / (width + height));
    };
    return encoded(width, height, [](gdImagePtr image, int* size) { return gdImagePngPtr(image, size); }, translucent,
                   true);
}

std::string makeProgressiveJpeg(int width, int height)
{
    return encoded(width, height, [](gdImagePtr image, int* size) {
        gdImageInterlace(image, 1);
        return gdImageJpegPtr(image, size, 85);
    });
}

std::string makeProgressiveCmykJpeg(int width, int height)
{
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = 4;
    jpeg.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 85, TRUE);
    // All four components are kept at full resolution, with no subsampling.
    for (int c = 0; c < 4; ++c)
        jpeg.comp_info[c].h_samp_factor = jpeg.comp_info[c].v_samp_factor = 1;
    jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 4);
    while (jpeg.next_scanline < jpeg.image_height) {
        const int y = static_cast<int>(jpeg.next_scanline);
        for (int x = 0; x < width; ++x) {
            JSAMPLE* pixel = &row[static_cast<std::size_t>(x) * 4];
            pixel[0] = static_cast<JSAMPLE>((x * 255) / width);
            pixel[1] = static_cast<JSAMPLE>((y * 255) / height);
            pixel[2] = static_cast<JSAMPLE>((x ^ y) & 0xFF);
            // K stays within 0 to 63.
            pixel[3] = static_cast<JSAMPLE>((x + y) & 0x3F);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string result(reinterpret_cast<const char*>(buffer), size);
    // jpeg_mem_dest allocates the buffer with malloc, so it is released with free.
    std::free(buffer);
    return result;
}

std::string makeManyScanJpeg(int width, int height, int acScans)
{
    // The frame header stores each side in 16 bits.
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        throw std::invalid_argument("a JPEG side is 1 to 65535 pixels");
    // Counts 8x8 blocks, rounded up. For example, 20 x 9 pixels gives 3 x 2 = 6 blocks.
    const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * static_cast<std::uint64_t>((height + 7) / 8);

    std::string jpeg = "\xFF\xD8";
    // Quantisation table 0 at 8-bit precision, with all 64 values set to 1.
    appendSegment(jpeg, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    // Progressive frame: 8-bit samples, one component (id 1, no subsampling, table 0).
    appendSegment(jpeg, 0xC2, bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0}));
    // The DC table's one symbol is "difference 0"; the AC table's is EOB14, a run of 2^14 blocks
    // plus 14 bits more.
    appendSegment(jpeg, 0xC4, oneSymbolTable(0, 0x00) + oneSymbolTable(1, 0xE0));

    // The DC scan: one component (id 1, tables 0 and 0), spectral range 0 to 0, no successive
    // approximation.
    appendSegment(jpeg, 0xDA, bytes({1, 1, 0x00, 0, 0, 0x00}));
    {
        JpegBits bits(jpeg);
        for (std::uint64_t block = 0; block < blocks; ++block)
            bits.put(0, 1);
        bits.finish();
    }
    // Every AC scan: coefficients 1 to 63 of every block, all zero, in runs of 32767 blocks.
    constexpr std::uint64_t longestRun = (1u << 15) - 1;
    std::string acScan;
    appendSegment(acScan, 0xDA, bytes({1, 1, 0x00, 1, 63, 0x00}));
    {
        JpegBits bits(acScan);
        // EOB14 with all 14 extra bits set covers 16384 + 16383 = 32767 blocks. For example, 40000
        // blocks take two codes.
        for (std::uint64_t covered = 0; covered < blocks; covered += longestRun)
            bits.put(0x3FFF, 15); // the symbol's bit 0, then 14 one bits
        bits.finish();
    }
    // The same scan bytes are appended acScans times. With zero, the picture holds only the DC
    // scan.
    for (int scan = 0; scan < acScans; ++scan)
        jpeg += acScan;
    // End-of-image marker.
    jpeg += "\xFF\xD9";
    return jpeg;
}
