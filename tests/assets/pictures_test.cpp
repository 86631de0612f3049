/*
 * Checks each embedded picture the program carries, read through readStoredPicture: its leading
 * bytes, the format and size the reader reports before decoding, its byte size, and that it
 * decodes to more than one colour. allPictures lists the cases for the parameterised suite, and
 * caseName turns each resource path into a test name. comparable brings every decoded image to one
 * pixel format, so that equality and pixel checks do not depend on how the file stores its pixels.
 * Further tests hold handle looks 1 to 9 to nine distinct 40 x 20 pictures, each an active and an
 * inactive half, and the two default posters to different artwork.
 */
#include "assets/pictures.h"
#include "tests/assets/stored_picture.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for the Qt values compared below.
void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

// Prints only the dimensions, so a failed image comparison reports sizes instead of googletest's
// default byte dump.
void PrintTo(const QImage& image, std::ostream* out)
{
    *out << "an image of " << image.width() << " x " << image.height();
}

namespace {

// The leading bytes the PNG, GIF and JPEG formats begin with; checking them tests the stored bytes
// themselves, apart from what the reader guesses.
const QByteArray pngMagic("\x89PNG\r\n\x1a\n", 8);
const QByteArray gifMagic("GIF8");
const QByteArray jpegMagic("\xFF\xD8\xFF", 3);

// One expected picture: its resource path, the reader's name for its format, the prefix its bytes
// must start with, and its dimensions.
struct PictureCase {
    const char* path;
    QByteArray format;
    QByteArray magic;
    QSize size;
};

// Names the case by its resource path in test listings.
void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.path;
}

// Every handle path shares one expectation, so the suite holds as many cases as handlePicturePaths
// has entries, plus the four single pictures.
std::vector<PictureCase> allPictures()
{
    std::vector<PictureCase> cases;
    for (const char* path : handlePicturePaths)
        cases.push_back({path, "png", pngMagic, QSize(40, 20)});
    cases.push_back({moreToolsPicturePath, "png", pngMagic, QSize(116, 35)});
    cases.push_back({defaultPicture2Path, "gif", gifMagic, QSize(710, 187)});
    cases.push_back({defaultPicture3Path, "jpeg", jpegMagic, QSize(710, 185)});
    cases.push_back({aboutLogoPicturePath, "png", pngMagic, QSize(100, 100)});
    return cases;
}

// Keeps the file name up to its first dot, then swaps hyphens for underscores, since googletest
// names allow only letters, digits and underscores; a path ending in "a/b-c.png" gives "b_c".
std::string caseName(const testing::TestParamInfo<PictureCase>& info)
{
    std::string name = QString::fromUtf8(info.param.path).section('/', -1).section('.', 0, 0).toStdString();
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

// QImage equality also compares formats, so a palette GIF and an ARGB copy of the same pixels
// would differ; converting both sides first compares pixels alone.
QImage comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// True at the first pixel that is at least half opaque; a fully transparent or empty image gives
// false.
bool hasVisibleMark(const QImage& image)
{
    const QImage pixels = comparable(image);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(pixels.pixel(x, y)) >= 128)
                return true;
        }
    }
    return false;
}

// Counts exact ARGB values, so a single pixel of another colour is enough to pass the check of at
// least two.
int distinctColours(const QImage& image)
{
    const QImage pixels = comparable(image);
    QSet<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            colours.insert(pixels.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

class StoredPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(StoredPictureTest, IsEmbeddedInItsFormatAndSize)
{
    const PictureCase& expected = GetParam();
    // found is checked first: on a missing resource the other fields keep their defaults and every
    // check below would fail for that one reason.
    const StoredPicture picture = readStoredPicture(expected.path);
    ASSERT_TRUE(picture.found) << "not among the resources";

    EXPECT_TRUE(picture.bytes.startsWith(expected.magic));
    EXPECT_EQ(picture.format.toStdString(), expected.format.toStdString());
    EXPECT_EQ(picture.size, expected.size);
    // The encoded file must stay under 100 KiB.
    EXPECT_LT(picture.bytes.size(), 100 * 1024);

    // Asserted, so that distinctColours is never run on a null image; the size is checked once
    // from the header and once from the decoded pixels.
    ASSERT_FALSE(picture.image.isNull()) << "does not decode";
    EXPECT_EQ(picture.image.size(), expected.size);
    EXPECT_GE(distinctColours(picture.image), 2) << "a flat fill";
}

INSTANTIATE_TEST_SUITE_P(AllPictures, StoredPictureTest, testing::ValuesIn(allPictures()), caseName);

// Look numbers 1 to 9 choose nine different pictures; other numbers choose none.
TEST(HandlePictures, NumbersOneToNineAreNineDifferentLooks)
{
    std::vector<QImage> looks;
    for (int look = 1; look <= 9; ++look) {
        // Asserted before reading, so no null path reaches readStoredPicture.
        ASSERT_NE(handlePicturePath(look), nullptr) << "look " << look;
        looks.push_back(comparable(readStoredPicture(handlePicturePath(look)).image));
    }
    // Each pair is compared once, 36 pairs for nine looks.
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_NE(looks[a], looks[b]) << "looks " << a + 1 << " and " << b + 1 << " are the same picture";
    }
    // Look numbers just outside 1 to 9 have no picture.
    EXPECT_EQ(handlePicturePath(0), nullptr);
    EXPECT_EQ(handlePicturePath(10), nullptr);
}

TEST(HandlePictures, ShowAnActiveAndAnInactiveHandleSideBySide)
{
    for (int look = 1; look <= 9; ++look) {
        SCOPED_TRACE(testing::Message() << "look " << look);
        const QImage image = comparable(readStoredPicture(handlePicturePath(look)).image);
        ASSERT_EQ(image.size(), QSize(40, 20));
        // The left half is the active handle and the right half the inactive one; each must show
        // something and the two must differ.
        const QImage active = image.copy(0, 0, 20, 20);
        const QImage inactive = image.copy(20, 0, 20, 20);
        EXPECT_TRUE(hasVisibleMark(active));
        EXPECT_TRUE(hasVisibleMark(inactive));
        EXPECT_NE(active, inactive);
    }
}

TEST(DefaultPictures, AreTwoDifferentPosters)
{
    const QImage poster2 = readStoredPicture(defaultPicture2Path).image;
    const QImage poster3 = readStoredPicture(defaultPicture3Path).image;
    ASSERT_FALSE(poster2.isNull());
    ASSERT_FALSE(poster3.isNull());

    // Thumbnails side by side at the size the window shows them.
    const QImage thumbnail2 = comparable(poster2.scaled(75, 26));
    const QImage thumbnail3 = comparable(poster3.scaled(75, 26));
    EXPECT_NE(thumbnail2, thumbnail3);
    // At least 32 distinct colours rules out a flat fill or a two-tone picture.
    EXPECT_GE(distinctColours(poster2), 32) << "no gradient or artwork";
    EXPECT_GE(distinctColours(poster3), 32) << "no gradient or artwork";
}

} // namespace
