// Times putting a skin on the main window, without the fade: the median of many applications,
// alternating the three skins, from the call until it returns and until the window has been
// painted again in the new skin. The first application, which also loads the skin engine from
// memory, is given apart.
#include "bench/window_bench.h"
#include "look/skins.h"
#include "ui/application_look.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    setApplicationLook(application);

    SilentDesktop desktop;
    IdleJobs jobs;
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    window.show();
    QApplication::processEvents();

    const std::array<QByteArray, 3> skins{defaultSkin(), simpleBlueSkin(), chineseStyleSkin()};
    QElapsedTimer clock;
    std::vector<double> returned, painted;
    double first = 0;
    const int runs = 150;
    for (int run = 0; run <= runs; ++run) {
        clock.start();
        applySkin(skins[static_cast<std::size_t>(run) % skins.size()]);
        const double returnedMs = clock.nsecsElapsed() / 1e6;
        window.repaint();
        const double paintedMs = clock.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        if (run == 0) {
            first = paintedMs;
            continue;
        }
        returned.push_back(returnedMs);
        painted.push_back(paintedMs);
    }
    std::printf("skin put on the main window, %d applications alternating the three skins:\n", runs);
    std::printf("  until applySkin returns: median %.1f ms, max %.1f ms\n", median(returned),
                *std::max_element(returned.begin(), returned.end()));
    std::printf("  until the window is painted in it: median %.1f ms, max %.1f ms (bound 50 ms)\n", median(painted),
                *std::max_element(painted.begin(), painted.end()));
    std::printf("  the first, with the engine loaded from memory: %.1f ms\n", first);
    return median(painted) < 50 ? 0 : 1;
}
