#include "picture/picture_job.h"
#include "picture/render_picture.h"

#include "tests/picture/gd_pictures.h"
#include "tests/support/test_pictures.h"

#include <gd.h>
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Encoded by `encode`: 40 x 20, the left half opaque red, the right half opaque blue, except its
// top quarter, which is see-through. True colour with alpha as a PNG, a palette with a
// transparent colour as a GIF.
std::string twoColours(bool palette)
{
    gdImagePtr image = palette ? gdImageCreate(40, 20) : gdImageCreateTrueColor(40, 20);
    gdImageAlphaBlending(image, 0);
    gdImageSaveAlpha(image, 1);
    const int red = gdImageColorAllocateAlpha(image, 255, 0, 0, gdAlphaOpaque);
    const int blue = gdImageColorAllocateAlpha(image, 0, 0, 255, gdAlphaOpaque);
    // A see-through colour stores green under it, which must not show.
    const int clear = gdImageColorAllocateAlpha(image, 0, 255, 0, palette ? gdAlphaOpaque : gdAlphaTransparent);
    if (palette)
        gdImageColorTransparent(image, clear);
    gdImageFilledRectangle(image, 0, 0, 19, 19, red);
    gdImageFilledRectangle(image, 20, 0, 39, 19, blue);
    gdImageFilledRectangle(image, 20, 0, 39, 4, clear);
    int size = 0;
    void* bytes = palette ? gdImageGifPtr(image, &size) : gdImagePngPtr(image, &size);
    std::string encoded(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    gdFree(bytes);
    gdImageDestroy(image);
    return encoded;
}

std::string twoColourPng() { return twoColours(false); }

struct Rgba {
    int red, green, blue, alpha;
};

// The pixel at a place given as a fraction of the render's width and height.
Rgba pixelAt(const Pixels& pixels, double across, double down)
{
    const auto x = static_cast<std::size_t>(across * pixels.size.width);
    const auto y = static_cast<std::size_t>(down * pixels.size.height);
    const std::size_t at = (y * pixels.size.width + x) * 4;
    const auto channel = [&](std::size_t i) { return static_cast<unsigned char>(pixels.rgba.at(at + i)); };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Within a few units of the colour, where edges are averaged in.
void expectOpaque(const Rgba& pixel, int red, int green, int blue)
{
    EXPECT_NEAR(pixel.red, red, 8);
    EXPECT_NEAR(pixel.green, green, 8);
    EXPECT_NEAR(pixel.blue, blue, 8);
    EXPECT_EQ(pixel.alpha, 255);
}

// The render shows twoColourPng(): red left, blue right, see-through at the top right.
void expectTwoColours(const Pixels& pixels, PictureSize size)
{
    ASSERT_EQ(pixels.size, size);
    ASSERT_EQ(pixels.rgba.size(), std::size_t{size.width} * size.height * 4);
    expectOpaque(pixelAt(pixels, 0.1, 0.5), 255, 0, 0);
    expectOpaque(pixelAt(pixels, 0.3, 0.05), 255, 0, 0);
    expectOpaque(pixelAt(pixels, 0.8, 0.8), 0, 0, 255);
    EXPECT_EQ(pixelAt(pixels, 0.8, 0.05).alpha, 0);
}

class PictureJobs : public testing::Test {
protected:
    CacheCopy copy(PictureFormat format, const std::string& name) const { return {format, (directory / name).string()}; }

    TemporaryFolder folder{"pelmora-picture-job"};
    const fs::path& directory = folder.path();
};

// The answer is made before any copy is written: the window waits for the answer alone.
TEST_F(PictureJobs, AnswersFirstAndWritesTheCopiesAfter)
{
    PictureRequest request;
    request.cacheCopies = {copy(PictureFormat::Jpeg, ".size.jpg"), copy(PictureFormat::Gif, ".poster.gif")};
    request.measuredCopy = 0;
    request.renders = {{80, 40}};

    PictureJob job(request, twoColourPng());
    EXPECT_EQ(job.answer().outcome, JobOutcome::Done);
    EXPECT_EQ(job.answer().measuredSize, (PictureSize{40, 20}));
    ASSERT_EQ(job.answer().renders.size(), 1u);
    ASSERT_TRUE(job.answer().renders[0]);
    expectTwoColours(*job.answer().renders[0], {80, 40});
    EXPECT_TRUE(fs::is_empty(directory)) << "no copy before the answer is out";

    job.writeCacheCopies();
    EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, readFile(directory / ".size.jpg")), (DecodedSize{40, 20}));
    const std::string gif = readFile(directory / ".poster.gif");
    EXPECT_TRUE(gif.starts_with("GIF8"));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, gif), (DecodedSize{40, 20}));
}

// Stretched, shrunk or squeezed, from true colour with alpha or from a palette with a
// transparent colour: the render has the asked size, the colours in their places and the
// see-through part see-through.
TEST_F(PictureJobs, RendersShowThePictureAtEachSize)
{
    const std::vector<PictureSize> sizes = {{80, 40}, {20, 10}, {400, 30}, {40, 20}};
    for (const bool palette : {false, true}) {
        SCOPED_TRACE(palette ? "GIF" : "PNG");
        PictureRequest request;
        request.renders = sizes;
        const PictureJob job(request, twoColours(palette));
        ASSERT_EQ(job.answer().renders.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << sizes[i].width << " x " << sizes[i].height);
            ASSERT_TRUE(job.answer().renders[i]);
            expectTwoColours(*job.answer().renders[i], sizes[i]);
        }
    }
}

// A shrunk pixel is the average of the area it covers, each colour weighed by its alpha, so
// the colour stored under a see-through pixel never bleeds into its neighbours.
TEST_F(PictureJobs, ShrinkingAveragesTheAreaEachPixelCovers)
{
    const auto picture = [](std::initializer_list<int> row) {
        gdImagePtr image = gdImageCreateTrueColor(static_cast<int>(row.size()), 1);
        gdImageAlphaBlending(image, 0);
        int x = 0;
        for (const int pixel : row)
            gdImageSetPixel(image, x++, 0, pixel);
        return GdImage(image);
    };
    const int red = gdTrueColor(255, 0, 0);
    const int blue = gdTrueColor(0, 0, 255);
    const struct {
        const char* name;
        GdImage picture;
        PictureSize size;
        std::string rgba;
    } cases[] = {
        // The first target pixel covers one and a half red pixels, the second half a red and a blue one.
        {"a share of a pixel", picture({red, red, blue}), {2, 1}, "\xFF\x00\x00\xFF\x55\x00\xAA\xFF"s},
        {"green under a see-through pixel", picture({red, gdTrueColorAlpha(0, 255, 0, gdAlphaTransparent)}), {1, 1},
         "\xFF\x00\x00\x80"s},
        {"half see-through", picture({gdTrueColorAlpha(0, 0, 255, 64), blue}), {1, 1}, "\x00\x00\xFF\xBF"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Pixels> pixels = renderPicture(c.picture.get(), c.size);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->rgba, c.rgba);
    }
}

TEST_F(PictureJobs, AFailedDownloadFailsAndLeavesNoCopy)
{
    std::ofstream(directory / "stale.gif") << "an earlier picture";
    PictureRequest request;
    request.cacheCopies = {copy(PictureFormat::Gif, "stale.gif")};
    request.measuredCopy = 0;
    request.renders = {{10, 10}};

    deleteCacheCopies(request);
    EXPECT_TRUE(fs::is_empty(directory)) << "stale copies go before the download";
    PictureJob job(request, std::nullopt);
    EXPECT_EQ(job.answer().outcome, JobOutcome::Failed);
    EXPECT_FALSE(job.answer().failure.empty());
    EXPECT_EQ(job.answer().measuredSize, std::nullopt);
    EXPECT_TRUE(job.answer().renders.empty());
    job.writeCacheCopies();
    EXPECT_TRUE(fs::is_empty(directory));
}

// Whatever the download holds, a job that got it is Done; what cannot be made is absent, the
// answer says why, and no copy is written.
TEST_F(PictureJobs, BytesThatGiveNoPictureAreDoneWithNothing)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string why;
    } downloads[] = {
        {"empty", "", "the download is no picture of a known kind"},
        {"a web page", "<html><body>not found</body></html>", "the download is no picture of a known kind"},
        {"a cut PNG", twoColourPng().substr(0, 60), "the picture could not be decoded"},
        {"beyond the decode bound", blackPng(4097, 4096),
         "the picture was refused before decoding: 4097 x 4096 is beyond the decode bound"},
    };
    for (const auto& download : downloads) {
        SCOPED_TRACE(download.name);
        PictureRequest request;
        request.cacheCopies = {copy(PictureFormat::Jpeg, "size.jpg"), copy(PictureFormat::Gif, "shown.gif")};
        request.measuredCopy = 0;
        request.renders = {{10, 10}, {20, 5}};

        PictureJob job(request, download.bytes);
        EXPECT_EQ(job.answer().outcome, JobOutcome::Done);
        EXPECT_EQ(job.answer().failure, download.why);
        EXPECT_EQ(job.answer().measuredSize, std::nullopt);
        EXPECT_EQ(job.answer().renders, (std::vector<std::optional<Pixels>>(2)));
        job.writeCacheCopies();
        EXPECT_TRUE(fs::is_empty(directory));
    }
}

TEST_F(PictureJobs, ACacheFolderNamedOutsideGbkGetsItsFiles)
{
    const fs::path folder = directory / "łñ😀";
    fs::create_directory(folder);
    PictureRequest request;
    request.cacheCopies = {{PictureFormat::Jpeg, (folder / ".size.jpg").string()},
                           {PictureFormat::Gif, (folder / ".预览.gif").string()}};
    request.measuredCopy = 0;

    PictureJob job(request, makePng(64, 32));
    EXPECT_EQ(job.answer().measuredSize, (PictureSize{64, 32}));
    job.writeCacheCopies();
    EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, readFile(folder / ".size.jpg")), (DecodedSize{64, 32}));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, readFile(folder / ".预览.gif")), (DecodedSize{64, 32}));
}

} // namespace
