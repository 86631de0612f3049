/*
 * Tests readImageHeader, which finds a picture's container and size from its bytes, and
 * withinDecodeBound, which judges that header before any decoding. Pictures come two ways. libgd
 * encodes real ones, whose header must agree with the size libgd's decoder then reports. Small
 * byte builders on top of the le/be integer helpers assemble hand-made headers, each Case pairing
 * its bytes with the expected header or nullopt. expectCases runs every case under its name, so a
 * failing comparison says which case failed.
 */
#include "picture/image_header.h"

#include "tests/picture/gd_pictures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

using Header = std::optional<ImageHeader>;

// Only the low 16 bits of value are kept; le16(0x12345) gives 45 23.
std::string le16(std::uint32_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }
std::string be16(std::uint32_t value) { return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)}; }
// The 32- and 24-bit forms join 16-bit halves in the matching order: le32(1000) gives E8 03 00 00
// and be32(13) gives 00 00 00 0D.
std::string le32(std::uint32_t value) { return le16(value & 0xFFFF) + le16(value >> 16); }
std::string be32(std::uint32_t value) { return be16(value >> 16) + be16(value & 0xFFFF); }
// Only a third byte is added, so bits above 24 are dropped.
std::string le24(std::uint32_t value) { return le16(value & 0xFFFF) + static_cast<char>(value >> 16 & 0xFF); }
// Each int becomes one char holding its low eight bits, so 0xFF is stored as the byte FF even
// where char is signed.
std::string bytes(std::initializer_list<int> values) { return std::string(values.begin(), values.end()); }

// Sets only kind and size; any later ImageHeader fields keep their defaults, so a case expecting
// sized(...) also expects those defaults.
Header sized(ImageKind kind, std::uint32_t width, std::uint32_t height) { return ImageHeader{kind, width, height}; }

struct Case {
    const char* name;
    std::string bytes;
    Header expected;
};

void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readImageHeader(c.bytes), c.expected);
    }
}

// Every container libgd writes: the header gives the size libgd's decoder then produces.
TEST(ImageHeader, AgreesWithLibgdForEveryContainerItWrites)
{
    const ImageKind kinds[] = {ImageKind::Png, ImageKind::Jpeg, ImageKind::Gif,
                               ImageKind::Bmp, ImageKind::Webp, ImageKind::Tiff};
    // Sides of 1, sides past 255 and unequal sides, so swapped width and height or a one-byte
    // field would show.
    const std::pair<int, int> sizes[] = {{1, 1}, {37, 23}, {300, 7}, {5, 260}};
    for (const ImageKind kind : kinds) {
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", " << width << " x " << height);
            const std::string picture = encodeWithGd(kind, width, height);
            // The header must equal the painted size, and libgd's decoder must give the same size,
            // tying readImageHeader to what the decoder really produces.
            EXPECT_EQ(readImageHeader(picture), sized(kind, width, height));
            EXPECT_EQ(decodeWithGd(kind, picture), (DecodedSize{width, height}));
        }
    }
}

// A cut-off picture gives either no header or the whole picture's: never a size read from
// beyond the end (the sanitizer build catches the read itself).
TEST(ImageHeader, EveryPrefixGivesNothingOrTheWholeHeader)
{
    for (const ImageKind kind : {ImageKind::Png, ImageKind::Jpeg, ImageKind::Gif, ImageKind::Bmp,
                                 ImageKind::Webp, ImageKind::Tiff}) {
        const std::string picture = encodeWithGd(kind, 40, 30);
        const Header whole = readImageHeader(picture);
        ASSERT_TRUE(whole);
        int readable = 0;
        // Every strict prefix, from empty to one byte short, is read; any prefix that gives a
        // header must give the complete picture's.
        for (std::size_t length = 0; length < picture.size(); ++length) {
            const Header prefix = readImageHeader(std::string_view(picture).substr(0, length));
            if (prefix) {
                ++readable;
                EXPECT_EQ(prefix, whole) << "kind " << static_cast<int>(kind) << ", length " << length;
            }
        }
        // There are picture.size() prefixes, so this fails only if every one of them gave a
        // header.
        EXPECT_LT(readable, static_cast<int>(picture.size())) << "kind " << static_cast<int>(kind);
    }
}

TEST(ImageHeader, UnknownOrEmptyBytesHaveNoHeader)
{
    // Only GIF87a and GIF89a count, a RIFF must carry WEBP, and TIFF version 43 is refused even
    // though its byte order mark is valid.
    expectCases({
        {"empty", "", std::nullopt},
        {"text", "hello, world", std::nullopt},
        {"GIF of an unknown version", "GIF88a" + le16(1) + le16(1) + bytes({0, 0, 0}) + ",", std::nullopt},
        {"RIFF that is no WebP", "RIFF" + le32(100) + "WAVEfmt " + le32(16), std::nullopt},
        {"BigTIFF", "II" + le16(43) + le16(8) + le16(0), std::nullopt},
    });
}

// Signature, chunk length and type, width, height and five more bytes, with no CRC after them, so
// a header is found without checking one. A real IHDR has length 13 (4 + 4 + 5).
std::string png(std::uint32_t chunkLength, const char* type, std::uint32_t width, std::uint32_t height)
{
    return "\x89PNG\r\n\x1A\n" + be32(chunkLength) + type + be32(width) + be32(height) + bytes({8, 2, 0, 0, 0});
}

TEST(ImageHeader, PngSizeComesFromTheLeadingIhdr)
{
    // 0xFFFFFFFF is returned as an unsigned size. Cutting at 22 bytes leaves 8 signature + 4
    // length + 4 type + 4 width and only half of the height.
    expectCases({
        {"wide", png(13, "IHDR", 20000, 10), sized(ImageKind::Png, 20000, 10)},
        {"large", png(13, "IHDR", 12000, 12000), sized(ImageKind::Png, 12000, 12000)},
        {"beyond 31 bits", png(13, "IHDR", 0xFFFFFFFF, 1), sized(ImageKind::Png, 0xFFFFFFFF, 1)},
        {"another chunk first", png(13, "gAMA", 10, 10), std::nullopt},
        {"IHDR of the wrong length", png(12, "IHDR", 10, 10), std::nullopt},
        {"zero width", png(13, "IHDR", 0, 10), std::nullopt},
        {"cut inside IHDR", png(13, "IHDR", 10, 10).substr(0, 22), std::nullopt},
    });
}

// The length counts its own two bytes plus the content, so the 14-byte app0 content below gets a
// length of 16.
std::string segment(int marker, const std::string& content)
{
    return bytes({0xFF, marker}) + be16(static_cast<std::uint32_t>(content.size() + 2)) + content;
}

// Height comes before width, both big-endian, so frame(0xC0, 640, 480) holds 01 E0 before 02 80.
std::string frame(int marker, std::uint32_t width, std::uint32_t height)
{
    return segment(marker, bytes({8}) + be16(height) + be16(width) + bytes({1, 1, 0x11, 0}));
}

const std::string soi = bytes({0xFF, 0xD8});
const std::string app0 = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));

TEST(ImageHeader, JpegSizeComesFromTheFirstFrameHeaderAsLibjpegFindsIt)
{
    // 0xC4 segments are stepped over rather than read as a frame. A scan, an end marker or a
    // second start before any frame gives nothing, as does a length below two or one running past
    // the end. A cut at 10 bytes (2 + 2 + 2 + 1 + 2 height) leaves one byte of the width.
    expectCases({
        {"after application and comment segments", soi + app0 + segment(0xFE, "made by hand") + frame(0xC0, 640, 480),
         sized(ImageKind::Jpeg, 640, 480)},
        {"progressive", soi + frame(0xC2, 30000, 30000), sized(ImageKind::Jpeg, 30000, 30000)},
        {"arithmetic", soi + frame(0xC9, 20000, 8), sized(ImageKind::Jpeg, 20000, 8)},
        {"fill bytes, stray bytes, a stuffed zero and a restart marker",
         soi + bytes({0xFF, 0xFF}) + app0 + bytes({0x12, 0x34, 0xFF, 0x00, 0xFF, 0xD3}) + frame(0xC1, 33, 44),
         sized(ImageKind::Jpeg, 33, 44)},
        {"Huffman table is no frame", soi + frame(0xC4, 999, 999) + frame(0xC0, 123, 45),
         sized(ImageKind::Jpeg, 123, 45)},
        {"a scan before any frame", soi + segment(0xDA, bytes({1, 1, 0, 0, 63, 0})) + frame(0xC0, 8, 8), std::nullopt},
        {"the end before any frame", soi + bytes({0xFF, 0xD9}) + frame(0xC0, 8, 8), std::nullopt},
        {"a second start of image", soi + soi + frame(0xC0, 8, 8), std::nullopt},
        {"a segment length below two", soi + bytes({0xFF, 0xE1, 0x00, 0x01}) + frame(0xC0, 8, 8), std::nullopt},
        {"a segment running past the end", soi + bytes({0xFF, 0xE1, 0x40, 0x00}) + frame(0xC0, 8, 8), std::nullopt},
        {"zero height", soi + frame(0xC0, 8, 0), std::nullopt},
        {"frame header cut short", (soi + frame(0xC0, 8, 8)).substr(0, 10), std::nullopt},
        {"only the start", soi, std::nullopt},
    });
}

// The scans of a JPEG, by its start-of-scan markers: inside a scan's data a 0xFF byte is always
// followed by a stuffed zero or a restart marker.
std::uint32_t startsOfScan(const std::string& jpeg)
{
    // Resuming at at + 2 steps past the pair just found; the count is right because, by the rule
    // above, scan data never holds FF DA.
    std::uint32_t count = 0;
    for (std::size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2))
        ++count;
    return count;
}

// The header pass counts a JPEG's scans to the end of the picture, stepping over each scan's
// data, and refuses a picture of more than maxJpegScans before its decoder walks the picture
// once for each. The count is of scans a decoder reads: libgd's own progressive JPEG with its
// last scan given again still decodes.
TEST(ImageHeader, AJpegOfTooManyScansIsRefusedBeforeDecoding)
{
    const std::string real = makeProgressiveJpeg(64, 48);
    ASSERT_TRUE(real.ends_with("\xFF\xD9"));
    // end is where the closing FF D9 starts.
    const std::size_t end = real.size() - 2;
    // The last scan's header and data run from here to end and are what withScans repeats.
    const std::size_t lastScan = real.rfind("\xFF\xDA");
    const std::uint32_t realScans = startsOfScan(real);
    ASSERT_GT(realScans, 1u) << "progressive";
    // Keeps everything before FF D9, adds copies of the last scan until there are scans scans,
    // then closes with FF D9. A count at or below realScans gives the picture back unchanged.
    const auto withScans = [&](std::uint32_t scans) {
        std::string jpeg = real.substr(0, end);
        for (std::uint32_t extra = realScans; extra < scans; ++extra)
            jpeg += real.substr(lastScan, end - lastScan);
        return jpeg + "\xFF\xD9";
    };
    // Scans of bytes made by hand, whose data holds what looks like markers and is none.
    const auto madeScans = [](std::uint32_t scans) {
        std::string jpeg = soi + frame(0xC2, 8, 8);
        for (std::uint32_t scan = 0; scan < scans; ++scan)
            jpeg += segment(0xDA, bytes({1, 1, 0, 0, 0, 0})) + bytes({0xDA, 0xFF, 0x00, 0xFF, 0xD0, 0xFF, 0xFF, 0xD7, 0xDA});
        return jpeg + bytes({0xFF, 0xD9});
    };
    const std::string fewMore = withScans(realScans + 3);
    ASSERT_EQ(startsOfScan(fewMore), realScans + 3);
    // libgd still decodes three repeated last scans to the right size, so repeating a scan gives a
    // valid JPEG and the cases below differ only in their count.
    EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, fewMore), (DecodedSize{64, 48}));

    const struct {
        const char* name;
        std::string jpeg;
        bool within;
    } cases[] = {
        {"libgd's progressive JPEG", real, true},
        {"three scans more", fewMore, true},
        {"the most scans", withScans(maxJpegScans), true},
        {"one scan more", withScans(maxJpegScans + 1), false},
        {"the most scans, their data with stuffed zeros and restart markers", madeScans(maxJpegScans), true},
        {"one such scan more", madeScans(maxJpegScans + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Header header = readImageHeader(c.jpeg);
        ASSERT_TRUE(header);
        // A picture over maxJpegScans still gets a header and its size, with tooManyScans set, and
        // withinDecodeBound then refuses it.
        EXPECT_EQ(header->tooManyScans, !c.within);
        EXPECT_EQ(withinDecodeBound(*header), c.within);
    }

    // 20 000 scans of a 4096 x 4096 picture in 0.7 MB: refused in milliseconds.
    const std::string hostile = makeManyScanJpeg(4096, 4096, 20000);
    // Only the header pass is timed; 20 ms has to cover stepping over all 20 000 scans.
    const auto start = std::chrono::steady_clock::now();
    const Header header = readImageHeader(hostile);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 4096u);
    EXPECT_FALSE(withinDecodeBound(*header));
    EXPECT_LT(took, std::chrono::milliseconds(20));
    std::printf("the 20000-scan JPEG (%zu bytes) refused in %.3f ms\n", hostile.size(),
                std::chrono::duration<double, std::milli>(took).count());
}

// Only GIF89a, then the logical screen size as two little-endian 16-bit values.
std::string gif(std::uint32_t screenWidth, std::uint32_t screenHeight, const std::string& afterScreen)
{
    return "GIF89a" + le16(screenWidth) + le16(screenHeight) + afterScreen;
}

// The ',' introducer, then left, top, width and height, each little-endian 16-bit, then a zero
// byte.
std::string descriptor(std::uint32_t left, std::uint32_t top, std::uint32_t width, std::uint32_t height)
{
    return "," + le16(left) + le16(top) + le16(width) + le16(height) + bytes({0});
}

const std::string noColourTable = bytes({0, 0, 0});
const std::string pixelData = bytes({2, 2, 0x44, 0x01, 0, ';'});

TEST(ImageHeader, GifSizeIsTheScreenItsFirstFrameFitsIn)
{
    // The three bytes are followed by 12 table bytes, room for four three-byte colours.
    const std::string fourColours = bytes({0x81, 0, 0}) + std::string(12, '\x7F');
    const std::string extensions = bytes({'!', 0xF9, 4, 1, 0, 0, 0, 0}) + bytes({'!', 0xFE, 3, 'a', 'b', 'c', 0});
    // The size is the screen's, not the frame's: 65535 x 65535 though the frame is 1 x 1. The
    // frame must fit: left 2 + width 18 = 20 and top 3 + height 7 = 10 fit exactly, but left 5 +
    // width 6 = 11 > 10 is refused. An empty frame, a trailer first or anything cut short gives
    // nothing.
    expectCases({
        {"huge screen, tiny frame", gif(65535, 65535, noColourTable + descriptor(0, 0, 1, 1) + pixelData),
         sized(ImageKind::Gif, 65535, 65535)},
        {"colour table, extensions and a stray byte first",
         gif(20, 10, fourColours + extensions + bytes({0}) + descriptor(2, 3, 18, 7) + pixelData),
         sized(ImageKind::Gif, 20, 10)},
        {"GIF87a", "GIF87a" + le16(3) + le16(4) + noColourTable + descriptor(0, 0, 3, 4) + pixelData,
         sized(ImageKind::Gif, 3, 4)},
        {"frame beyond the screen", gif(10, 10, noColourTable + descriptor(5, 0, 6, 10) + pixelData), std::nullopt},
        {"empty frame", gif(10, 10, noColourTable + descriptor(0, 0, 0, 10) + pixelData), std::nullopt},
        {"trailer before any frame", gif(10, 10, noColourTable + ";" + descriptor(0, 0, 1, 1)), std::nullopt},
        {"colour table cut short", gif(10, 10, bytes({0x87, 0, 0}) + std::string(30, '\0')), std::nullopt},
        {"extension never ends", gif(10, 10, noColourTable + bytes({'!', 0xFE, 200, 'a'})), std::nullopt},
        {"descriptor cut short", gif(10, 10, noColourTable + descriptor(0, 0, 1, 1)).substr(0, 20), std::nullopt},
    });
}

// File header of BM, file size, a zero field and pixel offset 54 (14 bytes), then the info
// header's size, which picks how the following width and height bytes are read, then 40 zero
// bytes.
std::string bmp(std::uint32_t infoSize, const std::string& sizes)
{
    return "BM" + le32(1000) + le32(0) + le32(54) + le32(infoSize) + sizes + std::string(40, '\0');
}

TEST(ImageHeader, BmpSizeComesFromTheInfoHeaderVersionsLibgdReads)
{
    // Height is signed: -480 means top down and reports 480, but 0x80000000 has no positive
    // counterpart and is refused. Sizes 12, 40, 64 and 124 are read, while 56 is not. Cutting at
    // 24 bytes (14 + 4 + 4 + 2) leaves half the height.
    expectCases({
        {"Windows 3", bmp(40, le32(640) + le32(480)), sized(ImageKind::Bmp, 640, 480)},
        {"Windows 5, stored top down", bmp(124, le32(640) + le32(static_cast<std::uint32_t>(-480))),
         sized(ImageKind::Bmp, 640, 480)},
        {"OS/2 2", bmp(64, le32(20000) + le32(1)), sized(ImageKind::Bmp, 20000, 1)},
        {"OS/2 1, 16-bit sizes", bmp(12, le16(65535) + le16(3)), sized(ImageKind::Bmp, 65535, 3)},
        {"unknown info header", bmp(56, le32(640) + le32(480)), std::nullopt},
        {"negative width", bmp(40, le32(static_cast<std::uint32_t>(-5)) + le32(5)), std::nullopt},
        {"most negative height", bmp(40, le32(5) + le32(0x80000000)), std::nullopt},
        {"zero height", bmp(40, le32(5) + le32(0)), std::nullopt},
        {"cut inside the sizes", bmp(40, le32(5) + le32(5)).substr(0, 24), std::nullopt},
    });
}

// The RIFF length is the payload plus 12: 4 for WEBP, 4 for the chunk type and 4 for its length.
std::string webp(const char* chunk, const std::string& payload)
{
    return "RIFF" + le32(static_cast<std::uint32_t>(payload.size() + 12)) + "WEBP" + chunk +
           le32(static_cast<std::uint32_t>(payload.size())) + payload;
}

TEST(ImageHeader, WebpSizeComesFromTheCanvasOrTheBitstream)
{
    const std::string lossyStart = bytes({0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A});
    // VP8X stores canvas sides minus one in 24 bits, so 19999 and 2 mean 20000 x 3. VP8L packs
    // sides minus one into 14-bit fields after the 0x2F signature byte, so 299 | 199 << 14 means
    // 300 x 200. In a lossy key frame the top two bits of each 16-bit size are dropped, as 0xC000
    // | 640 shows. The inter frame differs from lossyStart only in the first byte's low bit.
    expectCases({
        {"extended canvas", webp("VP8X", bytes({0, 0, 0, 0}) + le24(19999) + le24(2)), sized(ImageKind::Webp, 20000, 3)},
        {"lossless", webp("VP8L", bytes({0x2F}) + le32(299 | 199 << 14) + "data"), sized(ImageKind::Webp, 300, 200)},
        {"lossy key frame, scale bits ignored", webp("VP8 ", lossyStart + le16(0xC000 | 640) + le16(480) + "data"),
         sized(ImageKind::Webp, 640, 480)},
        {"lossy inter frame", webp("VP8 ", bytes({0x11, 0x02, 0x00, 0x9D, 0x01, 0x2A}) + le16(640) + le16(480)),
         std::nullopt},
        {"lossless without its signature", webp("VP8L", bytes({0x2E}) + le32(299 | 199 << 14)), std::nullopt},
        {"another chunk first", webp("ALPH", std::string(20, '\0')), std::nullopt},
        {"canvas cut short", webp("VP8X", bytes({0, 0, 0, 0}) + le24(99)), std::nullopt},
    });
}

// One directory entry as written: tag, field type, value count, and the value held inline.
struct TiffEntry {
    std::uint32_t tag, type, count, value;
};

// The only directory starts at offset 8, right after the header, and holds a count, 12-byte
// entries and a zero next-directory offset. A Short value takes two bytes and is padded with two
// zeros to fill the 4-byte field.
std::string tiff(bool little, const std::vector<TiffEntry>& entries)
{
    const auto u16 = little ? le16 : be16;
    const auto u32 = little ? le32 : be32;
    std::string out = std::string(little ? "II" : "MM") + u16(42) + u32(8) + u16(static_cast<std::uint32_t>(entries.size()));
    for (const TiffEntry& e : entries)
        out += u16(e.tag) + u16(e.type) + u32(e.count) + (e.type == 3 ? u16(e.value) + u16(0) : u32(e.value));
    return out + u32(0);
}

TEST(ImageHeader, TiffSizeComesFromTheFirstDirectory)
{
    const std::uint32_t Short = 3, Long = 4, Byte = 1;
    // The two fields after the size are the tile width and tile height, which the tiled case
    // expects.
    ImageHeader tiled{ImageKind::Tiff, 100, 80, 65536, 16};
    // Tags 256 and 257 give width and length, 322 and 323 the tile sides. Each must appear once,
    // with one Short or Long value. A cut at 20 bytes ends inside the first entry (8 + 2 + 12),
    // and an offset of 4000 points past the 28 bytes given.
    expectCases({
        {"little endian", tiff(true, {{256, Long, 1, 3000}, {257, Short, 1, 2000}, {259, Short, 1, 1}}),
         sized(ImageKind::Tiff, 3000, 2000)},
        {"big endian", tiff(false, {{254, Long, 1, 0}, {256, Short, 1, 20000}, {257, Long, 1, 7}}),
         sized(ImageKind::Tiff, 20000, 7)},
        {"tiled", tiff(true, {{256, Short, 1, 100}, {257, Short, 1, 80}, {322, Long, 1, 65536}, {323, Short, 1, 16}}),
         tiled},
        {"width twice", tiff(true, {{256, Short, 1, 10}, {256, Short, 1, 90000}, {257, Short, 1, 10}}), std::nullopt},
        {"width of two values", tiff(true, {{256, Short, 2, 10}, {257, Short, 1, 10}}), std::nullopt},
        {"width as a byte", tiff(true, {{256, Byte, 1, 10}, {257, Short, 1, 10}}), std::nullopt},
        {"no length", tiff(true, {{256, Short, 1, 10}}), std::nullopt},
        {"directory cut short", tiff(true, {{256, Short, 1, 10}, {257, Short, 1, 10}}).substr(0, 20), std::nullopt},
        {"directory beyond the end", "II" + le16(42) + le32(4000) + std::string(20, '\0'), std::nullopt},
    });
}

TEST(ImageHeader, DecodeBoundLimitsSidesPixelsAndTiles)
{
    // Each side may be at most 16384 and the area at most 4096 x 4096 = 16 777 216 pixels: 16384 x
    // 1024 is exactly that area and passes, one more row or column fails. 0xFFFFFFFF squared must
    // fail rather than wrap. Tiles are bounded too: a 65536-wide tile fails although the picture
    // is 100 x 80, and 16384 x 16384 fails by area.
    const struct {
        ImageHeader header;
        bool within;
    } cases[] = {
        {{ImageKind::Png, 4096, 4096}, true},
        {{ImageKind::Png, 16384, 1024}, true},
        {{ImageKind::Png, 1, 16384}, true},
        {{ImageKind::Png, 16385, 1}, false},
        {{ImageKind::Png, 1, 16385}, false},
        {{ImageKind::Png, 4097, 4096}, false},
        {{ImageKind::Png, 16384, 1025}, false},
        {{ImageKind::Png, 10000, 10000}, false},
        {{ImageKind::Png, 0xFFFFFFFF, 0xFFFFFFFF}, false},
        {{ImageKind::Tiff, 100, 80, 16384, 16}, true},
        {{ImageKind::Tiff, 100, 80, 65536, 16}, false},
        {{ImageKind::Tiff, 100, 80, 16384, 16384}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinDecodeBound(c.header), c.within) << c.header.width << " x " << c.header.height << ", tile "
                                                          << c.header.tileWidth << " x " << c.header.tileHeight;
}

} // namespace
