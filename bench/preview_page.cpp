// Times the menu item 预览轮播效果 on a six-slide request: from the item's trigger until the page
// is written and its address handed to the browser, for each style. Prints the page's size.
#include "bench/window_bench.h"
#include "ui/edit_box.h"
#include "ui/main_window.h"
#include "ui/preview_command.h"
#include "ui/program_menu_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Records when the page was handed to the browser.
class TimingDesktop final : public Desktop {
public:
    // Any message box shown during the benchmark is reported on standard error but answered Ok, so
    // the runs go on.
    Answer showMessage(const QString& text, const QString&, Buttons) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    int askChoice(const QString&, const QString&, const QStringList&) override { return 0; }
    bool setClipboardText(const QString&) override { return true; }
    bool openAddress(const QString&) override
    {
        // Milliseconds since the last clock.start(). main sets clock before the window exists, so
        // it is never read unset.
        handedAtMs = clock->nsecsElapsed() / 1e6;
        return true;
    }
    bool openFolder(const QString&) override { return true; }
    QString chooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }

    const QElapsedTimer* clock = nullptr;
    // -1 means not yet handed over. main resets it before each run, so a run that never opened the
    // page is caught.
    double handedAtMs = -1;
};

} // namespace

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    // Test mode points the standard paths at test locations, so the window's saved state leaves
    // the user's own untouched.
    QStandardPaths::setTestModeEnabled(true);

    QElapsedTimer clock;
    TimingDesktop desktop;
    desktop.clock = &clock;
    IdleJobs jobs;
    QTemporaryDir cache;
    // The jobs never answer, so each timing covers the window's own work and no worker's. The tick
    // function always returns 1.
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), cache.path()});
    window.runStartUp();
    // Fills the image and link boxes of slides 1 to 6, found by their object names.
    for (int n = 1; n <= 6; ++n) {
        window.findChild<EditBox*>(QString::fromUtf8("编辑框1_图片%1").arg(n))
            ->write(QStringLiteral("http://img.example.com/poster-%1.jpg").arg(n));
        window.findChild<EditBox*>(QString::fromUtf8("编辑框1_链接%1").arg(n))
            ->write(QStringLiteral("http://shop.example.com/item-%1.htm").arg(n));
    }
    // Lets the events the writes queued be handled before any timing begins.
    QApplication::processEvents();

    bool withinBounds = true;
    const char* styles[][2] = {{"按钮_控制柄样式", "handle"}, {"按钮_左右箭头样式", "arrows"}, {"按钮_缩略图样式", "thumbnails"}};
    std::printf("menu item 预览轮播效果 on six slides, until the page is written and handed to the browser:\n");
    for (const auto& [button, name] : styles) {
        // Picks the style. The events that follow run before the first trigger, so they are not
        // timed.
        window.findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
        QApplication::processEvents();
        std::vector<double> times;
        // Of the 101 runs the first is dropped. median then takes values[50] of the 100 kept, the
        // 51st smallest.
        for (int run = 0; run < 101; ++run) {
            desktop.handedAtMs = -1;
            clock.start();
            window.menu().预览轮播效果->trigger();
            if (desktop.handedAtMs < 0) {
                std::fprintf(stderr, "the page was not handed to the browser\n");
                return 1;
            }
            if (run > 0) // the first one also makes the runtime's tables
                times.push_back(desktop.handedAtMs);
        }
        // The size of the page as the last run of this style left it.
        const qint64 bytes = QFileInfo(window.previewCommand().pagePath()).size();
        std::printf("  %-10s median %.2f ms, max %.2f ms (bound 50 ms); page %lld bytes = %.0f KB (bound 400 KB)\n", name,
                    median(times), *std::max_element(times.begin(), times.end()), static_cast<long long>(bytes),
                    bytes / 1024.0);
        // Only the median and the page size decide the exit status; the printed maximum is not
        // checked. 400 KB here is 409600 bytes.
        withinBounds &= median(times) < 50 && bytes < 400 * 1024;
    }
    return withinBounds ? 0 : 1;
}
