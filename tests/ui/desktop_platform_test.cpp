/*
 * Checks the desktop platform's downloads against a local loopback server. A prefetch of one
 * address answers the first later download of that address, and later downloads fetch again. While
 * a prefetch waits, downloads of other addresses still run: a 404 still gives its body, and an
 * empty or refused address gives empty bytes.
 */
#include "ui/desktop_platform.h"
#include "tests/support/loopback_server.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopPlatform, DownloadsThroughTheWorkerAndCollectsAPrefetchOnce)
{
    LoopbackServer server;
    server.serve("/banner.gif", LoopbackServer::okAnswer("GIF89a banner", "image/gif"));
    server.serve("/gone", LoopbackServer::statusAnswer("404 Not Found", "gone"));
    const QString banner = QString::fromStdString(server.url("/banner.gif"));
    DesktopPlatform platform(PELMORA_WORKER_PATH, PELMORA_PICTURE_WORKER_PATH);

    platform.prefetchDownload(banner);
    EXPECT_EQ(platform.download(banner), QByteArray("GIF89a banner"));
    EXPECT_EQ(server.requests().size(), 1u) << "the prefetched answer is the first download";
    EXPECT_EQ(platform.download(banner), QByteArray("GIF89a banner"));
    EXPECT_EQ(server.requests().size(), 2u) << "later downloads fetch afresh";

    platform.prefetchDownload(banner);
    EXPECT_EQ(platform.download(QString::fromStdString(server.url("/gone"))), QByteArray("gone"))
        << "the body whatever the status, while a prefetch of another address waits";
    EXPECT_EQ(platform.download(QString()), QByteArray());
    EXPECT_EQ(platform.download(QString::fromStdString(server.refusedUrl())), QByteArray());
    EXPECT_EQ(platform.download(banner), QByteArray("GIF89a banner")) << "the waiting prefetch is still collected";
    // Four requests in all: the first prefetch, the second banner download, the second prefetch
    // and /gone. The empty and refused addresses reach no server, and the last banner download
    // takes the waiting prefetch.
    EXPECT_EQ(server.requests().size(), 4u);
}

} // namespace
