/*
 * Checks the pictures stored for the maker's site in the source tree, read from
 * PELMORA_SITE_FOLDER through readStoredPicture: the handle sprites, three sample posters, two
 * arrows, the tool banner and the sample background. The handle sprites are compared pixel by
 * pixel with the looks drawHandleLook paints. The other pictures are judged by format, size and
 * byte budget, and by measured traits: where white pixels fall, average hue, spread of luminance,
 * the shape of a chevron, and the steps in luminance across tile seams. The helpers reduce images
 * to counts or means that the tests hold against thresholds.
 */
#include "assets/tools/handle_looks.h"
#include "assets/tools/site_files.h"
#include "tests/assets/stored_picture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for the Qt values compared below.
void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

namespace {

// The stored copies in the source tree, where the program takes them from.
StoredPicture readSitePicture(const QString& path)
{
    // The relative path is joined onto the site folder, then passed as UTF-8 because
    // readStoredPicture takes a char pointer and decodes it again with fromUtf8.
    const QString file = QDir(QStringLiteral(PELMORA_SITE_FOLDER)).filePath(path);
    return readStoredPicture(file.toUtf8().constData());
}

// Compared premultiplied, the form the painter draws in: turning the file's plain colours back
// into it is exact, while un-premultiplying rounds differently from one processor to another.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Images of different sizes count as wholly different: a 20 x 20 image against a 20 x 40 one gives
// 400, so any size mismatch reads as non-zero unless a is empty.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    const QImage left = premultiplied(a);
    const QImage right = premultiplied(b);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y);
    }
    return count;
}

// Alpha and all three channels must reach the threshold; with 240, an opaque (250, 245, 240)
// passes, while half-transparent white fails on alpha. RGB32 pixels always pass on alpha, since it
// is 255.
bool isWhite(QRgb pixel, int least)
{
    return qAlpha(pixel) >= least && qRed(pixel) >= least && qGreen(pixel) >= least && qBlue(pixel) >= least;
}

class SiteHandleSpriteTest : public testing::TestWithParam<int> {};

// Idle triggers show the top cell; under the hidden active trigger the bottom cell shows through.
TEST_P(SiteHandleSpriteTest, IsTheWindowLookInactiveOverActive)
{
    const int look = GetParam();
    const StoredPicture sprite = readSitePicture(siteHandleSpritePath(look));
    ASSERT_TRUE(sprite.found) << qPrintable(siteHandleSpritePath(look));
    EXPECT_EQ(sprite.format.toStdString(), "png");
    // The sprite stacks two 20 x 20 cells in a 20 x 40 picture, while drawHandleLook puts them
    // side by side in 40 x 20, active on the left.
    ASSERT_EQ(sprite.image.size(), QSize(20, 40));
    EXPECT_TRUE(sprite.image.hasAlphaChannel());

    const QImage drawn = drawHandleLook(look);
    const QImage active = drawn.copy(0, 0, 20, 20);
    const QImage inactive = drawn.copy(20, 0, 20, 20);
    // Asserted first: if the two looks were equal, the cell checks below would pass even with the
    // cells swapped.
    ASSERT_GT(differingPixels(active, inactive), 0) << "the two looks are the same picture";
    EXPECT_EQ(differingPixels(sprite.image.copy(0, 0, 20, 20), inactive), 0) << "top cell against the inactive look";
    EXPECT_EQ(differingPixels(sprite.image.copy(0, 20, 20, 20), active), 0) << "bottom cell against the active look";
}

// Range excludes its end, so the +1 covers looks 1 to handleLookCount.
INSTANTIATE_TEST_SUITE_P(Looks, SiteHandleSpriteTest, testing::Range(1, handleLookCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "look_" + std::to_string(info.param); });

TEST(SiteSamplePosters, AreShopWideJpegsWithinTheirBudget)
{
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(testing::Message() << "poster " << number);
        const StoredPicture poster = readSitePicture(siteSamplePosterPath(number));
        ASSERT_TRUE(poster.found) << qPrintable(siteSamplePosterPath(number));
        EXPECT_EQ(poster.format.toStdString(), "jpeg");
        // Each poster must be 1920 x 500 and its JPEG under 40 KiB.
        EXPECT_EQ(poster.size, QSize(1920, 500));
        EXPECT_LT(poster.bytes.size(), 40 * 1024);
        EXPECT_FALSE(poster.image.isNull()) << "does not decode";
    }
}

// The words are white and stay inside the middle 950 pixels that narrow screens keep.
TEST(SiteSamplePosters, KeepTheirWordsInTheShopColumn)
{
    // The 950-pixel column centred in 1920 runs from x = 485 up to, not including, x = 1435.
    constexpr int columnLeft = (1920 - 950) / 2;
    constexpr int columnRight = columnLeft + 950;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(testing::Message() << "poster " << number);
        // RGB32 makes alpha 255, so isWhite decides on colour alone.
        const QImage poster = readSitePicture(siteSamplePosterPath(number)).image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(poster.size(), QSize(1920, 500));
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < poster.height(); ++y) {
            for (int x = 0; x < poster.width(); ++x) {
                // Near-white is 240 or more in every channel; the ternary picks which counter to
                // raise.
                if (isWhite(poster.pixel(x, y), 240))
                    ++(x >= columnLeft && x < columnRight ? inside : outside);
            }
        }
        // More than 5000 white pixels in the column counts as a headline, and none may fall
        // outside it.
        EXPECT_GT(inside, 5000) << "no headline";
        EXPECT_EQ(outside, 0);
    }
}

TEST(SiteSamplePosters, AreToldApartByHue)
{
    std::vector<int> hues;
    for (int number = 1; number <= 3; ++number) {
        const QImage poster = readSitePicture(siteSamplePosterPath(number)).image;
        ASSERT_FALSE(poster.isNull()) << "poster " << number;
        // The average colour, as seen at a glance.
        const QImage average = poster.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // hsvHue is -1 for a grey, which the next assertion rejects.
        hues.push_back(QColor(average.pixel(0, 0)).hsvHue());
        ASSERT_GE(hues.back(), 0) << "poster " << number << " has no hue";
    }
    for (std::size_t a = 0; a < hues.size(); ++a) {
        for (std::size_t b = a + 1; b < hues.size(); ++b) {
            // Hue distance is taken round the colour wheel: 350 and 20 are 330 apart one way and
            // 30 the other, so the pair fails the 60-degree minimum.
            const int apart = std::abs(hues[a] - hues[b]);
            EXPECT_GE(std::min(apart, 360 - apart), 60)
                << "posters " << a + 1 << " and " << b + 1 << ": hues " << hues[a] << " and " << hues[b];
        }
    }
}

struct ArrowCase {
    const char* name;
    QString path;
    // Expected result of pointing for this arrow.
    int pointing; // -1 left, 1 right
};

// The scans use a threshold of 200, looser than the 250 of the opaque-white count, so softened
// edge pixels still mark the chevron; both return -1 for a row with no white.
int leftmostWhite(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (isWhite(image.pixel(x, y), 200))
            return x;
    }
    return -1;
}

int rightmostWhite(const QImage& image, int y)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        if (isWhite(image.pixel(x, y), 200))
            return x;
    }
    return -1;
}

// Where the chevron's point lies against the ends of its arms: -1 left of them, 1 right of
// them, 0 when there is no clear chevron.
int pointing(const QImage& arrow)
{
    std::vector<int> whiteRows;
    for (int y = 0; y < arrow.height(); ++y) {
        if (leftmostWhite(arrow, y) >= 0)
            whiteRows.push_back(y);
    }
    if (whiteRows.empty())
        return 0;
    // The topmost white row holds the ends of the arms, and the row midway between the first and
    // last white rows holds the point. For a left chevron both edges of the point lie left of the
    // arms' ends: arms spanning 22 to 26 and a point spanning 12 to 16 give shifts of -10 and -10,
    // so -1.
    const int armRow = whiteRows.front();
    const int pointRow = (whiteRows.front() + whiteRows.back()) / 2;
    const int leftShift = leftmostWhite(arrow, pointRow) - leftmostWhite(arrow, armRow);
    const int rightShift = rightmostWhite(arrow, pointRow) - rightmostWhite(arrow, armRow);
    if (leftShift < 0 && rightShift < 0)
        return -1;
    if (leftShift > 0 && rightShift > 0)
        return 1;
    // Shifts of mixed sign or zero mean no clear chevron.
    return 0;
}

TEST(SiteArrows, AreTranslucentPlatesWithAWhiteChevronPointingTheirWay)
{
    const ArrowCase arrows[] = {{"left", siteLeftArrowPath(), -1}, {"right", siteRightArrowPath(), 1}};
    for (const ArrowCase& expected : arrows) {
        SCOPED_TRACE(expected.name);
        const StoredPicture stored = readSitePicture(expected.path);
        ASSERT_TRUE(stored.found) << qPrintable(expected.path);
        EXPECT_EQ(stored.format.toStdString(), "png");
        ASSERT_EQ(stored.image.size(), QSize(40, 60));
        const QImage arrow = stored.image.convertToFormat(QImage::Format_ARGB32);

        // All four corners must be fully transparent.
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 59), QPoint(39, 59)})
            EXPECT_EQ(qAlpha(arrow.pixel(corner)), 0) << "corner " << corner.x() << ", " << corner.y();
        int translucentDark = 0;
        int opaqueWhite = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                const QRgb pixel = arrow.pixel(x, y);
                // Translucent means alpha strictly between 0 and 255; qGray here reads the
                // unpremultiplied colour, so a dark pixel is judged by its own colour and not by
                // its opacity.
                translucentDark += qAlpha(pixel) > 0 && qAlpha(pixel) < 255 && qGray(pixel) < 64;
                opaqueWhite += isWhite(pixel, 250);
            }
        }
        // More than half of the 2400 pixels must belong to the translucent dark plate.
        EXPECT_GT(translucentDark, 40 * 60 / 2) << "the plate is not a translucent dark one";
        // Opaque white needs 250 or more in alpha and every channel.
        EXPECT_GT(opaqueWhite, 40) << "no white chevron";
        EXPECT_EQ(pointing(arrow), expected.pointing);
    }
}

TEST(SiteArrows, MirrorEachOther)
{
    const QImage left = readSitePicture(siteLeftArrowPath()).image;
    const QImage right = readSitePicture(siteRightArrowPath()).image;
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    // mirrored(true, false) flips left to right only, so the right arrow must be the exact mirror
    // image of the left.
    EXPECT_EQ(differingPixels(left.mirrored(true, false), right), 0);
}

struct ArtworkCase {
    const char* name;
    QString path;
    QSize size;
    int byteBound;
};

TEST(SiteArtwork, AreJpegsOfTheirSizeWithinTheirBudget)
{
    // The banner has a 40 KiB budget and the background 120 KiB.
    const ArtworkCase pictures[] = {
        {"tool banner", siteToolBannerPath(), QSize(700, 182), 40 * 1024},
        {"sample background", siteSampleBackgroundPath(), QSize(1920, 1080), 120 * 1024},
    };
    for (const ArtworkCase& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const StoredPicture stored = readSitePicture(expected.path);
        ASSERT_TRUE(stored.found) << qPrintable(expected.path);
        EXPECT_EQ(stored.format.toStdString(), "jpeg");
        EXPECT_EQ(stored.size, expected.size);
        EXPECT_LT(stored.bytes.size(), expected.byteBound);
        EXPECT_FALSE(stored.image.isNull()) << "does not decode";
    }
}

// Pixels bright enough to be the white words, the small ones softened by the JPEG's blur.
int lightPixelsIn(const QImage& image, const QRect& area)
{
    // QRect's right() and bottom() are inclusive, so the loops cover exactly width x height
    // pixels; 200 is used rather than 240 because JPEG blur dims small white letters.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) >= 200;
    }
    return count;
}

// The name and the feature line in white on the left, over the blue of the start-up skin.
TEST(SiteToolBanner, CarriesTheNameAndFeaturesOnTheSkinBlue)
{
    const QImage banner = readSitePicture(siteToolBannerPath()).image.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(banner.size(), QSize(700, 182));

    // The name line spans x 30 to 469 and y 40 to 91; the strip below the words must have no light
    // pixel at all.
    const QRect nameLine(30, 40, 440, 52);
    const QRect featureLine(36, 114, 420, 34);
    const QRect cornerBelowWords(0, 152, 440, 30);
    EXPECT_GT(lightPixelsIn(banner, nameLine), 2500) << "no name";
    EXPECT_GT(lightPixelsIn(banner, featureLine), 450) << "no feature line";
    EXPECT_EQ(lightPixelsIn(banner, cornerBelowWords), 0) << "the ground is not a dark enough blue for white words";

    // Smoothly scaled to one pixel, the banner gives its average colour, whose hue must fall in
    // the blue range 200 to 225 and whose saturation must be at least half of 255.
    const QColor average = banner.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
    EXPECT_GE(average.hsvHue(), 200);
    EXPECT_LE(average.hsvHue(), 225);
    EXPECT_GE(average.hsvSaturation(), 128) << "a washed-out blue";
}

// A shop's text stays readable over it: a light ground with little between its lightest and
// darkest parts.
TEST(SiteSampleBackground, IsLightAndQuiet)
{
    const QImage background = readSitePicture(siteSampleBackgroundPath()).image.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(background.size(), QSize(1920, 1080));

    std::vector<int> lumas;
    // 1920 x 1080 makes 2,073,600 samples.
    lumas.reserve(static_cast<std::size_t>(background.width()) * background.height());
    double sum = 0;
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            lumas.push_back(qGray(background.pixel(x, y)));
            sum += lumas.back();
        }
    }
    const double mean = sum / lumas.size();
    double squares = 0;
    for (const int luma : lumas)
        squares += (luma - mean) * (luma - mean);
    std::sort(lumas.begin(), lumas.end());
    // After sorting, index size / 100 (20,736 here) is the 1st percentile and the index as far
    // from the end the 99th, so a few stray pixels do not decide the range.
    const int darkest = lumas[lumas.size() / 100];
    const int lightest = lumas[lumas.size() - 1 - lumas.size() / 100];

    // Mean luma at least 235, standard deviation at most 5, and at most 20 levels between the two
    // percentiles.
    EXPECT_GE(mean, 235.0);
    EXPECT_LE(std::sqrt(squares / lumas.size()), 5.0) << "standard deviation of the luminance";
    EXPECT_LE(lightest - darkest, 20) << "between the 1st and the 99th percentile";
}

// Mean step in luminance between two rows or two columns of pixels.
double meanStep(const QImage& image, QPoint first, QPoint second, QPoint along, int count)
{
    // Walks count steps from both start points along the same direction and averages the absolute
    // difference of their grey levels.
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::abs(qGray(image.pixel(first + along * i)) - qGray(image.pixel(second + along * i)));
    return sum / count;
}

// Repeated side by side or one above the other, the tiles meet without a visible edge: the step
// across the seam is no larger than the steps between neighbouring pixels inside, give or take
// a level of rounding.
TEST(SiteSampleBackground, TilesWithoutASeam)
{
    const QImage background = readSitePicture(siteSampleBackgroundPath()).image.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(background.size(), QSize(1920, 1080));
    const int w = background.width();
    const int h = background.height();
    const QPoint down(0, 1);
    const QPoint across(1, 0);

    double insideColumns = 0;
    double insideRows = 0;
    constexpr int samples = 8;
    for (int i = 1; i <= samples; ++i) {
        // Eight sample lines sit at ninths of the picture: x = 213, 426, ..., 1706 for a width of
        // 1920, and y = 120, 240, ..., 960 for a height of 1080.
        const int x = i * w / (samples + 1);
        const int y = i * h / (samples + 1);
        insideColumns += meanStep(background, QPoint(x, 0), QPoint(x + 1, 0), down, h) / samples;
        insideRows += meanStep(background, QPoint(0, y), QPoint(0, y + 1), across, w) / samples;
    }
    // The seam compares the last column with the first, as the tile's right edge meets the next
    // tile's left edge, and may exceed the inside steps by one grey level.
    EXPECT_LE(meanStep(background, QPoint(w - 1, 0), QPoint(0, 0), down, h), insideColumns + 1.0)
        << "right edge against left edge";
    EXPECT_LE(meanStep(background, QPoint(0, h - 1), QPoint(0, 0), across, w), insideRows + 1.0)
        << "bottom edge against top edge";
}

} // namespace
