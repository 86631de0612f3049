#include "assets/tools/app_icon.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

class AppIconTest : public testing::TestWithParam<int> {};

// The stored file of each size is the drawing at that size: a changed drawing whose icons were
// not made again, or an icon of the wrong size, fails here.
TEST_P(AppIconTest, StoredIconIsTheDrawing)
{
    const int size = GetParam();
    const QString path = QStringLiteral(PELMORA_ICON_FOLDER "/pelmora-%1.png").arg(size);
    QImage stored;
    ASSERT_TRUE(stored.load(path, "PNG")) << qPrintable(path);
    ASSERT_EQ(stored.width(), size);
    ASSERT_EQ(stored.height(), size);
    ASSERT_TRUE(stored.hasAlphaChannel());

    // Compared premultiplied, the form the painter draws in.
    const QImage drawn = drawAppIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    stored = stored.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            differing += stored.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(differing, 0);

    // A tile on a clear ground: the corners see through, the middle is covered.
    EXPECT_EQ(qAlpha(stored.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(stored.pixel(size / 2, size / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, AppIconTest, testing::ValuesIn(appIconSizes),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

} // namespace
