#include "picture/picture_job.h"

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

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// 40 x 20: the left half opaque red, the right half opaque blue, except its top quarter, which
// is see-through.
std::string twoColourPng()
{
    gdImagePtr image = gdImageCreateTrueColor(40, 20);
    gdImageAlphaBlending(image, 0);
    gdImageSaveAlpha(image, 1);
    gdImageFilledRectangle(image, 0, 0, 19, 19, gdTrueColorAlpha(255, 0, 0, gdAlphaOpaque));
    gdImageFilledRectangle(image, 20, 0, 39, 19, gdTrueColorAlpha(0, 0, 255, gdAlphaOpaque));
    gdImageFilledRectangle(image, 20, 0, 39, 4, gdTrueColorAlpha(0, 0, 0, gdAlphaTransparent));
    int size = 0;
    void* bytes = gdImagePngPtr(image, &size);
    std::string png(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    gdFree(bytes);
    gdImageDestroy(image);
    return png;
}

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

// Within a few units: a GIF copy's palette keeps colours to five or six bits.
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

class PictureJob : public testing::Test {
protected:
    CacheCopy copy(PictureFormat format, const std::string& name) const { return {format, (directory / name).string()}; }

    TemporaryFolder folder{"pelmora-picture-job"};
    const fs::path& directory = folder.path();
};

TEST_F(PictureJob, AddressJobWritesAGifCopyAndRendersFromIt)
{
    PictureRequest request;
    request.cacheCopies = {copy(PictureFormat::Gif, ".tu1.gif")};
    request.shownCopy = 0;
    request.renders = {{80, 40}};

    const PictureAnswer answer = runPictureJob(request, twoColourPng());
    EXPECT_EQ(answer.outcome, JobOutcome::Done);
    EXPECT_EQ(answer.measuredSize, std::nullopt);
    const std::string gif = readFile(directory / ".tu1.gif");
    EXPECT_TRUE(gif.starts_with("GIF8"));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, gif), (DecodedSize{40, 20}));
    ASSERT_EQ(answer.renders.size(), 1u);
    ASSERT_TRUE(answer.renders[0]);
    expectTwoColours(*answer.renders[0], {80, 40});
}

TEST_F(PictureJob, PosterJobMeasuresOneCopyAndShowsTheOther)
{
    PictureRequest request;
    request.cacheCopies = {copy(PictureFormat::Jpeg, ".size.jpg"), copy(PictureFormat::Gif, ".poster.gif")};
    request.measuredCopy = 0;
    request.shownCopy = 1;
    request.renders = {{300, 120}};

    const PictureAnswer answer = runPictureJob(request, makePhotoLikePng(123, 45));
    EXPECT_EQ(answer.outcome, JobOutcome::Done);
    EXPECT_EQ(answer.measuredSize, (PictureSize{123, 45}));
    EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, readFile(directory / ".size.jpg")), (DecodedSize{123, 45}));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, readFile(directory / ".poster.gif")), (DecodedSize{123, 45}));
    ASSERT_EQ(answer.renders.size(), 1u);
    ASSERT_TRUE(answer.renders[0]);
    EXPECT_EQ(answer.renders[0]->size, (PictureSize{300, 120}));
    EXPECT_EQ(answer.renders[0]->rgba.size(), 300u * 120u * 4u);
}

// Stretched, shrunk or squeezed, from the downloaded bytes or from a copy: the render has the
// asked size, the colours in their places and the see-through part see-through.
TEST_F(PictureJob, RendersShowThePictureAtEachSize)
{
    const std::vector<PictureSize> sizes = {{80, 40}, {20, 10}, {400, 30}, {40, 20}};
    const struct {
        const char* name;
        std::vector<CacheCopy> copies;
        std::optional<std::uint32_t> shown;
    } sources[] = {
        {"downloaded bytes", {}, std::nullopt},
        {"GIF copy", {copy(PictureFormat::Gif, "a.gif")}, 0},
        {"PNG copy beside a JPEG copy", {copy(PictureFormat::Jpeg, "b.jpg"), copy(PictureFormat::Png, "b.png")}, 1},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        PictureRequest request;
        request.cacheCopies = source.copies;
        request.shownCopy = source.shown;
        request.renders = sizes;
        const PictureAnswer answer = runPictureJob(request, twoColourPng());
        ASSERT_EQ(answer.renders.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << sizes[i].width << " x " << sizes[i].height);
            ASSERT_TRUE(answer.renders[i]);
            expectTwoColours(*answer.renders[i], sizes[i]);
        }
    }
}

TEST_F(PictureJob, AFailedDownloadFailsAndRemovesStaleCopies)
{
    std::ofstream(directory / "stale.gif") << "an earlier picture";
    PictureRequest request;
    request.cacheCopies = {copy(PictureFormat::Gif, "stale.gif")};
    request.shownCopy = 0;
    request.measuredCopy = 0;
    request.renders = {{10, 10}};

    const PictureAnswer answer = runPictureJob(request, std::nullopt);
    EXPECT_EQ(answer.outcome, JobOutcome::Failed);
    EXPECT_FALSE(answer.failure.empty());
    EXPECT_EQ(answer.measuredSize, std::nullopt);
    EXPECT_TRUE(answer.renders.empty());
    EXPECT_TRUE(fs::is_empty(directory));
}

// Whatever the download holds, a job that got it is Done; what cannot be made is absent, the
// answer says why, and no stale copy stays.
TEST_F(PictureJob, BytesThatGiveNoPictureAreDoneWithNothing)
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
        std::ofstream(directory / "stale.jpg") << "an earlier picture";
        for (const std::optional<std::uint32_t> shown : {std::optional<std::uint32_t>(), std::optional<std::uint32_t>(0)}) {
            PictureRequest request;
            request.cacheCopies = {copy(PictureFormat::Jpeg, "stale.jpg")};
            request.measuredCopy = 0;
            request.shownCopy = shown;
            request.renders = {{10, 10}, {20, 5}};

            const PictureAnswer answer = runPictureJob(request, download.bytes);
            EXPECT_EQ(answer.outcome, JobOutcome::Done);
            EXPECT_EQ(answer.failure, download.why);
            EXPECT_EQ(answer.measuredSize, std::nullopt);
            EXPECT_EQ(answer.renders, (std::vector<std::optional<Pixels>>(2)));
            EXPECT_TRUE(fs::is_empty(directory));
        }
    }
}

TEST_F(PictureJob, ACacheFolderNamedOutsideGbkGetsItsFiles)
{
    const fs::path folder = directory / "łñ😀";
    fs::create_directory(folder);
    PictureRequest request;
    request.cacheCopies = {{PictureFormat::Jpeg, (folder / ".size.jpg").string()},
                           {PictureFormat::Gif, (folder / ".预览.gif").string()}};
    request.measuredCopy = 0;

    const PictureAnswer answer = runPictureJob(request, makePng(64, 32));
    EXPECT_EQ(answer.measuredSize, (PictureSize{64, 32}));
    EXPECT_EQ(decodeWithGd(ImageKind::Jpeg, readFile(folder / ".size.jpg")), (DecodedSize{64, 32}));
    EXPECT_EQ(decodeWithGd(ImageKind::Gif, readFile(folder / ".预览.gif")), (DecodedSize{64, 32}));
}

} // namespace
