// The longest stall of the user-interface thread during start-up, Reset and each style button,
// with the maker's hosts accepting connections and never answering (a loopback server stands in
// for them), through the real picture worker. Each figure must stay under one frame (16 ms);
// Reset's own fade, 255 steps of 2 ms with the events handled after each, is part of its figure.
#include "bench/window_bench.h"
#include "bench/stall_monitor.h"
#include "tests/support/loopback_server.h"
#include "ui/main_window.h"
#include "jobs/worker_jobs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Figure {
    double stallMs;
    double returnMs;
};

// Runs the action from inside the event loop and measures the stalls until `settleMs` later.
Figure measure(const std::function<void()>& action, int settleMs)
{
    StallMonitor monitor;
    QElapsedTimer clock;
    double returned = 0;
    monitor.start();
    QTimer::singleShot(0, [&] {
        clock.start();
        action();
        returned = clock.nsecsElapsed() / 1e6;
    });
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
    return {monitor.stop(), returned};
}

} // namespace

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    LoopbackServer server;
    for (const char* path :
         {"/banner.gif", "/sample-1.jpg", "/sample-2.jpg", "/sample-3.jpg", "/left.png", "/right.png", "/announcement.html"})
        server.neverAnswer(path);
    const auto at = [&](const char* path) { return QString::fromStdString(server.url(path)); };
    const WindowAddresses silentHosts{at("/banner.gif"), at("/shop/"),
                                      {at("/sample-1.jpg"), at("/sample-2.jpg"), at("/sample-3.jpg")},
                                      at("/left.png"), at("/right.png"), at("/announcement.html")};

    SilentDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    std::unique_ptr<MainWindow> window;
    const int runs = 9;
    struct Row {
        const char* name;
        std::vector<Figure> figures;
    };
    Row rows[] = {{"start-up (the start-up steps, then shown)", {}},
                  {"恢复默认 (Reset, with its fade)", {}},
                  {"左右箭头样式 (arrow style)", {}},
                  {"缩略图样式 (thumbnail style)", {}},
                  {"控制柄样式 (handle style)", {}}};
    double buildMs = 0;
    for (int run = 0; run < runs; ++run) {
        // Building the controls is no network work; it is timed apart.
        QElapsedTimer building;
        building.start();
        window = std::make_unique<MainWindow>(MainWindowServices{desktop, jobs, [] { return 1u; }, silentHosts, cache.path()});
        buildMs = std::max(buildMs, building.nsecsElapsed() / 1e6);
        rows[0].figures.push_back(measure(
            [&] {
                window->runStartUp();
                window->show();
            },
            300));
        rows[1].figures.push_back(measure([&] { window->form().按钮_恢复默认->click(); }, 300));
        rows[2].figures.push_back(measure([&] { window->form().按钮_左右箭头样式->click(); }, 300));
        rows[3].figures.push_back(measure([&] { window->form().按钮_缩略图样式->click(); }, 300));
        rows[4].figures.push_back(measure([&] { window->form().按钮_控制柄样式->click(); }, 300));
        window.reset();
    }
    std::printf("maker's hosts accepting and never answering; %d runs each; longest stall of the user-interface thread "
                "(bound 16 ms) and time until the command returned\n",
                runs);
    std::printf("  %-48s %6.1f ms at the most\n", "building the window's controls", buildMs);
    for (Row& row : rows) {
        std::vector<double> stalls, returns;
        for (const Figure& figure : row.figures) {
            stalls.push_back(figure.stallMs);
            returns.push_back(figure.returnMs);
        }
        std::sort(stalls.begin(), stalls.end());
        std::sort(returns.begin(), returns.end());
        std::printf("  %-40s longest stall: median %5.1f ms, worst %5.1f ms; returned after %6.1f ms at the most\n", row.name,
                    stalls[stalls.size() / 2], stalls.back(), returns.back());
    }
    return 0;
}
