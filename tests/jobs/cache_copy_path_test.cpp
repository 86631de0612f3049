// The cache paths of a picture request are UTF-8 on every system, whatever Windows' ANSI code
// page can name.
#include "jobs/worker_protocol.h"

#include <gtest/gtest.h>

namespace {

TEST(CacheCopyPath, IsTheRequestsUtf8)
{
    const std::string path = "\xE7\xBC\x93\xE5\xAD\x98/\xEC\x82\xAC\xF0\x9F\x98\x80.gif"; // 缓存/사😀.gif
#ifdef _WIN32
    EXPECT_EQ(cacheCopyPath({PictureFormat::Gif, path}).wstring(), L"\u7F13\u5B58/\uC0AC\U0001F600.gif");
#else
    EXPECT_EQ(cacheCopyPath({PictureFormat::Gif, path}).native(), path);
#endif
}

// Bytes that are no UTF-8: the file system's own bytes on Linux, no file at all on Windows.
TEST(CacheCopyPath, BytesThatAreNoUtf8)
{
    const std::string path = "cache/\xFF\xFE.gif";
#ifdef _WIN32
    EXPECT_TRUE(cacheCopyPath({PictureFormat::Gif, path}).empty());
#else
    EXPECT_EQ(cacheCopyPath({PictureFormat::Gif, path}).native(), path);
#endif
}

} // namespace
