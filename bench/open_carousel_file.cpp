// Times opening a six-slide carousel file into the window: from the call until every field holds
// the file's value and its change handling has run (the checks, the previews' loads started), and
// the whole command, which then also remembers the file among the recent ones in the settings
// (QSettings writes its file whole and flushed to the disk). The jobs never answer, so no download
// is counted. Two files, each with every input different from the other's, are opened in turn, so
// every open changes every field and the list of recent files.
#include "bench/window_bench.h"
#include "core/carousel_file.h"
#include "ui/carousel_files.h"
#include "ui/edit_box.h"
#include "ui/main_window.h"
#include "ui/owner_settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

CarouselContent sixSlides(int variant, CarouselStyle style)
{
    CarouselContent file;
    file.shop = variant == 0 ? ShopKind::Taobao : ShopKind::Tmall;
    file.width = variant == 0 ? "1920" : "1440";
    file.height = variant == 0 ? "500" : "600";
    file.gap = variant == 0 ? "0" : "10";
    file.interval = variant == 0 ? "3" : "5";
    for (int n = 0; n < slideCapacity; ++n) {
        file.images[n] = "http://img.example.com/" + std::to_string(variant) + "/海报-" + std::to_string(n + 1) + ".jpg";
        file.links[n] = "http://shop.example.com/" + std::to_string(variant) + "/item-" + std::to_string(n + 1) + ".htm";
    }
    file.style = style;
    file.effect = variant == 0 ? CarouselEffect::Fade : CarouselEffect::ScrollY;
    file.handle = variant == 0 ? 3 : 8;
    file.leftArrow = "http://img.example.com/" + std::to_string(variant) + "/left.png";
    file.rightArrow = "http://img.example.com/" + std::to_string(variant) + "/right.png";
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    runHeadlessUnlessTold();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir folder;
    SilentDesktop desktop;
    IdleJobs jobs;
    const std::unique_ptr<OwnerSettings> settings = OwnerSettings::inFile(QDir(folder.path()).filePath(QStringLiteral("pelmora.conf")));
    MainWindow window({desktop, jobs, [] { return 1u; }, WindowAddresses::standard(), folder.path(), {}, settings.get(),
                       folder.path()});
    window.runStartUp();
    QApplication::processEvents();

    const CarouselStyle styles[] = {CarouselStyle::Arrows, CarouselStyle::Thumbnails};
    std::vector<CarouselContent> files;
    std::vector<QString> paths;
    for (int variant = 0; variant < 2; ++variant) {
        files.push_back(sixSlides(variant, styles[variant]));
        paths.push_back(QDir(folder.path()).filePath(QStringLiteral("six-slides-%1.pelmora").arg(variant)));
        QFile file(paths.back());
        const std::string bytes = carouselFileBytes(files.back());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(paths.back()));
            return 1;
        }
    }
    EditBox* lastField = window.findChild<EditBox*>(QString::fromUtf8("编辑框_右箭头"));

    QElapsedTimer clock;
    int variant = 0;
    double filledAtMs = -1;
    // The right arrow is written last; its change handling has run when this runs.
    QObject::connect(lastField, &EditBox::changed, [&] {
        if (lastField->text().toStdString() == files[variant].rightArrow)
            filledAtMs = clock.nsecsElapsed() / 1e6;
    });
    std::vector<double> filled;
    std::vector<double> whole;
    for (int run = 0; run < 401; ++run) {
        variant = run % 2;
        filledAtMs = -1;
        clock.start();
        const bool opened = window.carouselFiles().open(paths[variant]);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!opened || filledAtMs < 0) {
            std::fprintf(stderr, "the file was not opened into the window\n");
            return 1;
        }
        QApplication::processEvents(); // what the writes posted, outside the timing
        if (run > 0) { // the first one also builds what the controls draw with
            filled.push_back(filledAtMs);
            whole.push_back(ms);
        }
    }
    std::printf("opening a six-slide carousel file, %zu runs:\n", filled.size());
    std::printf("  until every field is filled: median %.2f ms, slowest %.2f ms (bound 20 ms)\n", median(filled),
                *std::max_element(filled.begin(), filled.end()));
    std::printf("  the whole command, the recent files written: median %.2f ms, slowest %.2f ms\n", median(whole),
                *std::max_element(whole.begin(), whole.end()));
    return median(filled) < 20 ? 0 : 1;
}
