// Saves a picture of the main window as it looks right after start-up, or after one of the
// style buttons (for the README and for looking at the window); works headless with
// QT_QPA_PLATFORM=offscreen.
//   pelmora-screenshot OUTPUT.png [handle|arrows|thumbnails]
#include "ui/application_look.h"
#include "ui/desktop_platform.h"
#include "ui/main_window.h"
#include "core/tick_count.h"
#include "app/program_paths.h"

#include <QApplication>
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
    DesktopPlatform platform(besideThisProgram("pelmora-worker"), besideThisProgram("pelmora-picture-worker"));
    MainWindow window(platform, systemTickCount);
    window.runStartUp();
    window.show();
    if (style == "arrows")
        window.selectArrowStyle();
    else if (style == "thumbnails")
        window.selectThumbnailStyle();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
