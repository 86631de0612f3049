#include "picture/transcode_image.h"

#include "tests/picture/gd_pictures.h"
#include "picture/image_header.h"
#include "tests/support/test_pictures.h"

#include <gd.h>
#include "tests/support/temporary_folder.h"
#include "tests/support/thread_cpu_time.h"
#include "tests/support/under_wine.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

const std::string untouched = "left as it was";

// A path from its UTF-8 form, as the picture worker makes it: a narrow string is read in the
// ANSI code page on Windows.
fs::path utf8Path(std::string_view name) { return fs::path(std::u8string(name.begin(), name.end())); }

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ImageKind kindOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return ImageKind::Bmp;
    case PictureFormat::Jpeg: return ImageKind::Jpeg;
    case PictureFormat::Gif: return ImageKind::Gif;
    case PictureFormat::Tiff: return ImageKind::Tiff;
    case PictureFormat::Png: return ImageKind::Png;
    }
    return ImageKind::Png;
}

// Each test writes into a fresh directory of its own.
class TranscodeImage : public testing::Test {
protected:
    fs::path pathIn(std::string_view name) const { return directory / utf8Path(name); }
    bool directoryIsEmpty() const { return fs::is_empty(directory); }

    TemporaryFolder folder{"pelmora-transcode"};
    const fs::path& directory = folder.path();
};

// Runs the test body with the working directory inside the test's directory, so a path made of
// blanks, or starting with them, lands there if anything is written at all.
class InsideDirectory {
public:
    explicit InsideDirectory(const fs::path& directory) : previous_(fs::current_path()) { fs::current_path(directory); }
    ~InsideDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

TEST_F(TranscodeImage, EmptySourceGivesNothing)
{
    const fs::path path = pathIn("tu1.gif");
    std::string encoded = untouched;
    EXPECT_FALSE(transcodeImage("", PictureFormat::Gif, &path, &encoded));
    EXPECT_EQ(encoded, untouched);
    EXPECT_TRUE(directoryIsEmpty());
}

TEST_F(TranscodeImage, PngBecomesAGifOfTheSameSize)
{
    const fs::path path = pathIn("tu1.gif");
    std::string encoded;
    ASSERT_TRUE(transcodeImage(makePhotoLikePng(150, 90), PictureFormat::Gif, &path, &encoded));
    const std::string file = readFile(directory / "tu1.gif");
    EXPECT_EQ(file, encoded);
    EXPECT_EQ(file.substr(0, 4), "GIF8");
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, file), (DecodedSize{150, 90}));
}

TEST_F(TranscodeImage, TransparentPixelsStayTransparentInAGif)
{
    // A red disc on a see-through square, as arrow pictures usually are.
    gdImagePtr arrow = gdImageCreateTrueColor(40, 40);
    gdImageAlphaBlending(arrow, 0);
    gdImageSaveAlpha(arrow, 1);
    gdImageFilledRectangle(arrow, 0, 0, 39, 39, gdTrueColorAlpha(0, 0, 0, gdAlphaTransparent));
    gdImageFilledEllipse(arrow, 20, 20, 30, 30, gdTrueColorAlpha(220, 40, 40, gdAlphaOpaque));
    int size = 0;
    void* png = gdImagePngPtr(arrow, &size);
    const std::string source(static_cast<const char*>(png), static_cast<std::size_t>(size));
    gdFree(png);
    gdImageDestroy(arrow);

    std::string gif;
    ASSERT_TRUE(transcodeImage(source, PictureFormat::Gif, nullptr, &gif));
    gdImagePtr shown = gdImageCreateFromGifPtr(static_cast<int>(gif.size()), gif.data());
    ASSERT_NE(shown, nullptr);
    const int transparent = gdImageGetTransparent(shown);
    EXPECT_GE(transparent, 0);
    EXPECT_EQ(gdImageGetPixel(shown, 0, 0), transparent) << "a corner outside the disc";
    const int centre = gdImageGetPixel(shown, 20, 20);
    EXPECT_NE(centre, transparent);
    EXPECT_GT(gdImageRed(shown, centre), 180);
    EXPECT_LT(gdImageGreen(shown, centre), 90);
    gdImageDestroy(shown);

    // An opaque picture has no transparent colour at all.
    ASSERT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, nullptr, &gif));
    shown = gdImageCreateFromGifPtr(static_cast<int>(gif.size()), gif.data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(gdImageGetTransparent(shown), -1);
    gdImageDestroy(shown);
}

TEST_F(TranscodeImage, GifAndJpegBecomeAJpegOfTheSameSize)
{
    const struct {
        const char* name;
        std::string source;
        DecodedSize size;
    } cases[] = {{"GIF", makeGif(71, 33), {71, 33}}, {"JPEG", makeJpeg(64, 80), {64, 80}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = pathIn("1tu.jpg");
        ASSERT_TRUE(transcodeImage(c.source, PictureFormat::Jpeg, &path));
        const std::string file = readFile(directory / "1tu.jpg");
        EXPECT_EQ(file.substr(0, 3), "\xFF\xD8\xFF");
        EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, file), c.size);
    }
}

TEST_F(TranscodeImage, FormatNumbersOutsideOneToFiveGiveNothing)
{
    const std::string png = makePng(20, 10);
    for (const int format : {0, 6, -1, 7, 255}) {
        SCOPED_TRACE(format);
        const fs::path path = pathIn("out");
        std::string encoded = untouched;
        EXPECT_FALSE(transcodeImage(png, static_cast<PictureFormat>(format), &path, &encoded));
        EXPECT_EQ(encoded, untouched);
        EXPECT_TRUE(directoryIsEmpty());
    }
}

TEST_F(TranscodeImage, EveryFormatFromPngDecodesAsThatFormatAtTheSameSize)
{
    const struct {
        PictureFormat format;
        std::vector<std::string> magics;
    } cases[] = {
        {PictureFormat::Bmp, {"BM"}},
        {PictureFormat::Jpeg, {"\xFF\xD8\xFF"}},
        {PictureFormat::Gif, {"GIF87a", "GIF89a"}},
        {PictureFormat::Tiff, {std::string("II*\0", 4), std::string("MM\0*", 4)}},
        {PictureFormat::Png, {"\x89PNG\r\n\x1A\n"}},
    };
    const std::string png = makePhotoLikePng(97, 61);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const fs::path path = pathIn("converted");
        std::string encoded;
        ASSERT_TRUE(transcodeImage(png, c.format, &path, &encoded));
        EXPECT_EQ(readFile(directory / "converted"), encoded);
        const bool knownMagic = std::any_of(c.magics.begin(), c.magics.end(),
                                            [&](const std::string& magic) { return encoded.starts_with(magic); });
        EXPECT_TRUE(knownMagic) << testing::PrintToString(encoded.substr(0, 8));
        EXPECT_EQ(decodeWithGd(kindOf(c.format), encoded), (DecodedSize{97, 61}));
    }
}

TEST_F(TranscodeImage, BlankOutputPathsGiveTheBytesButNoFile)
{
    const InsideDirectory inside(directory);
    for (const char* name : {"", " ", "    ", "\u3000", " \u3000  \u3000 "}) {
        SCOPED_TRACE(testing::PrintToString(name));
        const fs::path blank = utf8Path(name);
        std::string encoded;
        EXPECT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, &blank, &encoded));
        EXPECT_EQ(decodeWithGd(ImageKind::Gif, encoded), (DecodedSize{30, 20}));
        EXPECT_TRUE(directoryIsEmpty());
    }
}

TEST_F(TranscodeImage, APathWithBlanksAroundANameIsUsedUntrimmed)
{
    const InsideDirectory inside(directory);
    const char* const names[] = {
        " tu2.gif ",
        "\u3000zuo.gif\u3000",
        "\u554A\u3000",
        "\u3001", // its first two bytes are those of the full-width space
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path path = utf8Path(name);
        std::string encoded;
        ASSERT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, &path, &encoded));
        EXPECT_EQ(readFile(pathIn(name)), encoded);
    }
}

TEST_F(TranscodeImage, AMissingDirectoryStillSucceedsWithoutAFile)
{
    const fs::path path = pathIn("missing/tu1.gif");
    std::string encoded;
    EXPECT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, &path, &encoded));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, encoded), (DecodedSize{30, 20}));
    EXPECT_TRUE(directoryIsEmpty());
}

// The path is the file system's own name: characters GBK lacks reach the file as they are.
TEST_F(TranscodeImage, ANameOutsideGbkIsWrittenAsGiven)
{
    fs::create_directory(pathIn("łñ😀"));
    const fs::path path = pathIn("łñ😀/预览 图片.jpg");
    std::string encoded;
    ASSERT_TRUE(transcodeImage(makeGif(40, 40), PictureFormat::Jpeg, &path, &encoded));
    EXPECT_EQ(readFile(pathIn("łñ😀/预览 图片.jpg")), encoded);
}

TEST_F(TranscodeImage, AnExistingFileIsReplacedWhole)
{
    std::ofstream(directory / "tu1.gif") << std::string(200000, 'x');
    const fs::path path = pathIn("tu1.gif");
    std::string encoded;
    ASSERT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, &path, &encoded));
    EXPECT_EQ(readFile(directory / "tu1.gif"), encoded);
}

// The cache folder is the user's: a link planted in a cache file's place is replaced by the
// picture, and what it pointed at stays as it was.
TEST_F(TranscodeImage, ALinkInTheFilesPlaceIsReplacedNotWrittenThrough)
{
    if (underWine())
        GTEST_SKIP() << "Wine 8 makes no symbolic links: CreateSymbolicLinkW fails as not implemented";
    const fs::path victim = pathIn("victim");
    std::ofstream(victim) << untouched;
    const fs::path path = pathIn(".tu1.gif");
    fs::create_symlink(victim, path);
    std::string encoded;
    ASSERT_TRUE(transcodeImage(makePng(30, 20), PictureFormat::Gif, &path, &encoded));
    EXPECT_EQ(readFile(victim), untouched);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(readFile(path), encoded);
}

#ifndef _WIN32
// Windows has no limit on the size of a process's files to cut the write short with.
TEST_F(TranscodeImage, AWriteCutShortLeavesNoFile)
{
    // The file size limit stops the write part-way; it is set in a child so that nothing else
    // this process writes is affected.
    const fs::path path = pathIn("big.bmp");
    const std::string png = makePng(300, 300);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{65536, 65536};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string encoded;
        const bool converted = transcodeImage(png, PictureFormat::Bmp, &path, &encoded);
        _exit(converted && encoded.size() > 65536 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the conversion itself must succeed";
    EXPECT_TRUE(directoryIsEmpty());
}
#endif

// libgd's messages and those of libtiff, which libgd leaves at its defaults, stay out of
// standard error: a broken picture is an ordinary result. (libgd 2.3.3 gives libpng no warning
// handler, so libpng's own warnings about damaged optional chunks still print.)
TEST_F(TranscodeImage, BrokenPicturesLeaveStandardErrorAlone)
{
    std::string badPixelData = makePng(64, 64);
    badPixelData[badPixelData.size() / 2] ^= 0x55;
    const std::string jpeg = makeJpeg(64, 64);
    std::string tiff = encodeWithGd(ImageKind::Tiff, 64, 64);
    tiff.replace(100, 200, std::string(200, '\xFF'));
    const std::string broken[] = {badPixelData, jpeg.substr(0, jpeg.size() / 2), tiff,
                                  encodeWithGd(ImageKind::Bmp, 64, 64).substr(0, 300), makeGif(64, 64).substr(0, 900)};
    testing::internal::CaptureStderr();
    for (const std::string& source : broken)
        for (const PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Gif, PictureFormat::Tiff})
            transcodeImage(source, format);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Whatever the bytes, the result is a refusal that leaves the output alone or an image that
// decodes, no larger than the source's header claims.
void expectNothingOrAValidImage(std::string_view source, PictureFormat format)
{
    std::string encoded = untouched;
    if (!transcodeImage(source, format, nullptr, &encoded)) {
        EXPECT_EQ(encoded, untouched);
        return;
    }
    const std::optional<ImageHeader> header = readImageHeader(source);
    ASSERT_TRUE(header && withinDecodeBound(*header));
    const std::optional<DecodedSize> size = decodeWithGd(kindOf(format), encoded);
    ASSERT_TRUE(size);
    EXPECT_GE(size->width, 1);
    EXPECT_GE(size->height, 1);
    EXPECT_LE(static_cast<std::uint32_t>(size->width), header->width);
    EXPECT_LE(static_cast<std::uint32_t>(size->height), header->height);
}

struct Damaged {
    const char* name;
    std::string picture;
};

std::vector<Damaged> intactPictures()
{
    return {{"PNG", makePhotoLikePng(64, 48)}, {"JPEG", makeJpeg(64, 48)}, {"GIF", makeGif(64, 48)},
            {"BMP", encodeWithGd(ImageKind::Bmp, 40, 30)}, {"TIFF", encodeWithGd(ImageKind::Tiff, 40, 30)},
            {"WebP", encodeWithGd(ImageKind::Webp, 64, 48)}};
}

TEST(TranscodeDamagedPictures, CutOffAnywhereGivesNothingOrAValidImage)
{
    for (const Damaged& intact : intactPictures()) {
        // Every cut through the headers, then every seventh byte to the end.
        for (std::size_t length = 0; length < intact.picture.size(); length += length < 1024 ? 1 : 7) {
            SCOPED_TRACE(testing::Message() << intact.name << " cut at " << length);
            const std::string_view cut = std::string_view(intact.picture).substr(0, length);
            expectNothingOrAValidImage(cut, PictureFormat::Gif);
            expectNothingOrAValidImage(cut, PictureFormat::Jpeg);
        }
    }
}

TEST(TranscodeDamagedPictures, FlippedBitsGiveNothingOrAValidImage)
{
    for (const Damaged& intact : intactPictures()) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(testing::Message() << intact.name << " seed " << seed);
            std::mt19937 random(seed);
            std::string picture = intact.picture;
            // Half of the flips land in the first bytes, where the headers are.
            const std::size_t span = seed % 2 ? picture.size() : std::min<std::size_t>(picture.size(), 256);
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i)
                picture[random() % span] ^= static_cast<char>(1 << random() % 8);
            expectNothingOrAValidImage(picture, PictureFormat::Gif);
            expectNothingOrAValidImage(picture, PictureFormat::Jpeg);
        }
    }
}

std::string withGifScreen(std::uint32_t width, std::uint32_t height)
{
    std::string gif = makeGif(1, 1);
    putLittleEndian16(gif, 6, width);
    putLittleEndian16(gif, 8, height);
    return gif;
}

std::string withJpegFrame(int madeWidth, int madeHeight, std::uint32_t width, std::uint32_t height)
{
    std::string jpeg = makeJpeg(madeWidth, madeHeight);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    putBigEndian16(jpeg, frame + 5, height);
    putBigEndian16(jpeg, frame + 7, width);
    return jpeg;
}

TEST(TranscodeBound, PicturesAtTheBoundAreConverted)
{
    std::string encoded;
    ASSERT_TRUE(transcodeImage(blackPng(16384, 2), PictureFormat::Gif, nullptr, &encoded));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, encoded), (DecodedSize{16384, 2}));
}

// These pictures are valid, and libgd alone would decode them; the header check must refuse
// them at once, before any decoder allocates the picture. "At once" is counted in the thread's
// CPU time, which a busy machine does not stretch.
TEST(TranscodeBound, OversizedPicturesAreRefusedAtOnce)
{
    ASSERT_EQ(decodeWithGd(ImageKind::Png, blackPng(20000, 10)), (DecodedSize{20000, 10}));
    ASSERT_EQ(decodeWithGd(ImageKind::Gif, withGifScreen(65535, 65535)), (DecodedSize{1, 1}));
    ASSERT_EQ(decodeWithGd(ImageKind::Jpeg, withJpegFrame(16, 8, 20000, 8)), (DecodedSize{20000, 8}));

    const Damaged oversized[] = {
        {"PNG 16385 x 1", blackPng(16385, 1)},
        {"PNG 20000 x 10", blackPng(20000, 10)},
        {"PNG 4097 x 4096", blackPng(4097, 4096)},
        {"PNG 10000 x 10000", blackPng(10000, 10000)},
        {"GIF screen 65535 x 65535", withGifScreen(65535, 65535)},
        {"GIF screen 20000 x 1", withGifScreen(20000, 1)},
        {"JPEG 20000 x 8", withJpegFrame(16, 8, 20000, 8)},
        {"JPEG 30000 x 30000", withJpegFrame(16, 16, 30000, 30000)},
    };
    for (const Damaged& c : oversized) {
        for (const PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Gif}) {
            SCOPED_TRACE(testing::Message() << c.name << " to format " << static_cast<int>(format));
            std::string encoded = untouched;
            const auto start = threadCpuTime();
            EXPECT_FALSE(transcodeImage(c.picture, format, nullptr, &encoded));
            EXPECT_LT(threadCpuTime() - start, std::chrono::milliseconds(100)) << "of CPU time";
            EXPECT_EQ(encoded, untouched);
        }
    }
}

} // namespace
