#include "ui/application_look.h"
#include "ui/desktop_platform.h"
#include "core/fixed_addresses.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "core/tick_count.h"
#include "app/program_paths.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // The tool banner downloads while the toolkit starts and the window is built.
    DesktopPlatform platform(besideThisProgram("pelmora-worker"), besideThisProgram("pelmora-picture-worker"));
    platform.prefetchDownload(fromUtf8(toolBannerAddress));

    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("pelmora"));
    setApplicationLook(application);

    MainWindow window(platform, systemTickCount);
    window.runStartUp();
    window.show();
    // For start-up measurements: leave as soon as the window is on screen.
    if (qEnvironmentVariableIsSet("PELMORA_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
