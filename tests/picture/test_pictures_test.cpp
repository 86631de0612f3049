#include "tests/support/test_pictures.h"

#include "picture/image_header.h"

#include <gd.h>
#include <gtest/gtest.h>

#include <cstdarg>

namespace {

int warnings = 0;
void countMessage(int, const char*, va_list) { ++warnings; }

// The many-scan JPEG is a picture a decoder takes without a complaint: every scan parses and
// the all-zero coefficients give a mid-grey picture of the frame's size.
TEST(TestPictures, TheManyScanJpegIsAValidPicture)
{
    const std::string jpeg = makeManyScanJpeg(20, 12, 3000);
    EXPECT_EQ(readImageHeader(jpeg), (ImageHeader{.kind = ImageKind::Jpeg, .width = 20, .height = 12, .tooManyScans = true}));

    warnings = 0;
    gdSetErrorMethod(countMessage);
    gdImagePtr image = gdImageCreateFromJpegPtr(static_cast<int>(jpeg.size()), const_cast<char*>(jpeg.data()));
    gdSetErrorMethod([](int, const char*, va_list) {}); // other tests expect libgd silent
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(gdImageSX(image), 20);
    EXPECT_EQ(gdImageSY(image), 12);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{19, 11}, std::pair{10, 5}})
        EXPECT_EQ(gdImageGetTrueColorPixel(image, x, y), gdTrueColor(128, 128, 128)) << x << ", " << y;
    gdImageDestroy(image);
}

} // namespace
