// Times one change of the first image field with a 1920 x 500 photo-like PNG served on
// loopback: the size fields and both previews updated, through the real worker program.
#include "ui/desktop_platform.h"
#include "tests/support/loopback_server.h"
#include "ui/main_window.h"
#include "tests/support/test_pictures.h"
#include "core/tick_count.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    LoopbackServer server;
    server.serve("/poster.png", LoopbackServer::okAnswer(makePhotoLikePng(1920, 500), "image/png"));
    const QString address = QString::fromStdString(server.url("/poster.png"));

    DesktopPlatform platform(PELMORA_WORKER_PATH, PELMORA_PICTURE_WORKER_PATH);
    MainWindow window(platform, systemTickCount);
    QTemporaryDir cache;
    window.setCacheDirectory(cache.path());
    window.show();

    std::vector<double> times;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer clock;
        clock.start();
        window.编辑框1_图片[0]->write(address);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (window.编辑框_海报宽度->text() != "1920" || window.编辑框_高度->text() != "500" ||
            window.图片框1->picture().isEmpty() || window.图片框_缩略图[0]->picture().isEmpty()) {
            std::fprintf(stderr, "the change did not complete\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("first image change, 1920 x 500 PNG on loopback: median %.1f ms, min %.1f ms, max %.1f ms (bound 200 ms)\n",
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
