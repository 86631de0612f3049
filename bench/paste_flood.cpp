// 500 pastes of different picture addresses into the first image field, as a user pastes (a
// click that selects the address, then Ctrl+V, at a key delay of 1 ms), through the real
// picture worker with a 1920 x 500 photo-like PNG on loopback; the last paste is a 1920 x 600
// picture. Reports the longest stall of the user-interface thread from the first paste until the
// last paste's picture is shown, how many picture workers were started and how many ran at once,
// and fails unless the window ends as the last paste alone would leave it.
//
// The workers are counted where they are started and reaped: this program stands in for the C
// library's posix_spawn and wait4, which the jobs library calls, and hands each call on.
#include "bench/window_bench.h"
#include "bench/stall_monitor.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "jobs/worker_jobs.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

namespace {

constexpr int pastes = 500;
constexpr int floods = 3;

// Runs the event loop until the condition holds, looking every millisecond; false when it did
// not hold within `limitMs`.
bool runUntil(const std::function<bool()>& condition, int limitMs)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (condition() || clock.elapsed() > limitMs)
            loop.quit();
    });
    check.start(1);
    loop.exec();
    return condition();
}

// Worker processes started, and started but not yet reaped (the launcher's thread starts and
// reaps them; the user-interface thread reaps those that end by themselves).
std::atomic<int> started{0};
std::atomic<int> unreaped{0};
std::atomic<int> mostAtOnce{0};

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                           const posix_spawnattr_t* attributes, char* const argv[], char* const envp[])
{
    static const auto spawn = next<decltype(posix_spawn)>("posix_spawn");
    const int result = spawn(pid, path, actions, attributes, argv, envp);
    if (result == 0) {
        ++started;
        const int now = ++unreaped;
        int most = mostAtOnce.load();
        while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
        }
    }
    return result;
}

extern "C" pid_t wait4(pid_t pid, int* status, int options, rusage* usage) noexcept
{
    static const auto wait = next<decltype(wait4)>("wait4");
    const pid_t ended = wait(pid, status, options, usage);
    if (ended > 0)
        --unreaped;
    return ended;
}

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    LoopbackServer server;
    server.serve("/poster.png", LoopbackServer::okAnswer(makePhotoLikePng(1920, 500), "image/png"));
    server.serve("/last.png", LoopbackServer::okAnswer(makePhotoLikePng(1920, 600), "image/png"));
    // Every address is another, and still ends in ".png": the query picks no other answer.
    const auto address = [&](const char* path, int n) {
        return QString::fromStdString(server.url(path)) + QStringLiteral("?n=%1.png").arg(n);
    };

    SilentDesktop desktop;
    WorkerJobs jobs(PELMORA_PICTURE_WORKER_PATH, PELMORA_WORKER_PATH);
    QTemporaryDir cache;
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path(), {}});
    window.show();
    auto* image = window.form().编辑框1_图片[0];
    auto* preview = window.form().图片框1;
    auto* thumbnail = window.form().图片框_缩略图[0];
    const auto settled = [&] { return window.pictureLoader().pendingCount() == 0; };

    // What the last picture alone leaves in the boxes.
    image->write(address("/last.png", 0));
    if (!runUntil(settled, 60000))
        return std::fprintf(stderr, "the reference picture never arrived\n"), 1;
    const QImage lastPreview = preview->picture();
    const QImage lastThumbnail = thumbnail->picture();

    std::printf("%d pastes into the first image field at a key delay of 1 ms, the real picture worker, "
                "1920 x 500 photo-like PNG on loopback; %d floods\n",
                pastes, floods);
    StallMonitor monitor;
    int next = 1;
    for (int flood = 0; flood < floods; ++flood) {
        image->write(address("/poster.png", next++));
        if (!runUntil(settled, 60000))
            return std::fprintf(stderr, "the picture before the flood never arrived\n"), 1;
        const int startedBefore = started;
        mostAtOnce = unreaped.load();

        QElapsedTimer clock;
        clock.start();
        monitor.start();
        for (int paste = 0; paste < pastes; ++paste) {
            QGuiApplication::clipboard()->setText(paste + 1 < pastes ? address("/poster.png", next++)
                                                                      : address("/last.png", next++));
            QTest::mouseClick(image, Qt::LeftButton);
            QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier, 1);
        }
        const double pastedMs = clock.nsecsElapsed() / 1e6;
        const bool arrived = runUntil(settled, 120000);
        const double shownMs = clock.nsecsElapsed() / 1e6;
        const double stallMs = monitor.stop();

        const bool lastWins = arrived && image->text() == address("/last.png", next - 1) &&
                              window.form().编辑框_海报宽度->text() == "1920" && window.form().编辑框_高度->text() == "600" &&
                              preview->picture() == lastPreview && thumbnail->picture() == lastThumbnail;
        std::printf("  flood %d: pasted in %.0f ms, last picture shown after %.0f ms; longest stall %.1f ms (bound 50 ms); "
                    "%d picture workers started (bound 20), at most %d at once; end state %s\n",
                    flood + 1, pastedMs, shownMs, stallMs, started - startedBefore, mostAtOnce.load(),
                    lastWins ? "that of the last paste" : "NOT that of the last paste");
        if (!lastWins)
            return 1;
    }
    return 0;
}
