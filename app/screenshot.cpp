// Saves a picture of the main window as it looks right after start-up, or after one of the
// style buttons, once the pictures it fetches have arrived (for the README and for looking at
// the window); works headless with QT_QPA_PLATFORM=offscreen.
//   pelmora-screenshot OUTPUT.png [handle|arrows|thumbnails]
#include "app/program_paths.h"
#include "core/tick_count.h"
#include "ui/application_look.h"
#include "ui/main_window.h"
#include "ui/picture_loader.h"
#include "ui/qt_desktop.h"
#include "ui/worker_jobs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string style = argc == 3 ? argv[2] : "handle";
    if ((argc != 2 && argc != 3) || (style != "handle" && style != "arrows" && style != "thumbnails")) {
        std::fprintf(stderr, "usage: pelmora-screenshot OUTPUT.png [handle|arrows|thumbnails]\n");
        return 2;
    }
    QApplication application(argc, argv);
    setApplicationLook(application);
    QtDesktop desktop;
    WorkerJobs jobs(besideThisProgram("pelmora-picture-worker"), besideThisProgram("pelmora-worker"));
    MainWindow window({desktop, jobs, systemTickCount, WindowAddresses::standard(), {}});
    window.runStartUp();
    window.show();
    if (style == "arrows")
        window.form().按钮_左右箭头样式->click();
    else if (style == "thumbnails")
        window.form().按钮_缩略图样式->click();
    QElapsedTimer waited;
    waited.start();
    while (window.pictureLoader().pendingCount() > 0 && waited.elapsed() < 40000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
