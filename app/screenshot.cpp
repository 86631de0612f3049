// Saves a picture of the main window as it looks right after start-up (for the README);
// works headless with QT_QPA_PLATFORM=offscreen.
#include "application_look.h"
#include "desktop_platform.h"
#include "main_window.h"
#include "tick_count.h"
#include "program_paths.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-screenshot OUTPUT.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    setApplicationLook(application);
    DesktopPlatform platform(besideThisProgram("pelmora-worker"), besideThisProgram("pelmora-picture-worker"));
    MainWindow window(platform, systemTickCount);
    window.runStartUp();
    window.show();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
