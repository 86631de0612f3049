#include "application_look.h"
#include "desktop_platform.h"
#include "main_window.h"
#include "tick_count.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("pelmora"));
    setApplicationLook(application);

    DesktopPlatform platform;
    MainWindow window(platform, systemTickCount);
    window.runStartUp();
    window.show();
    // For start-up measurements: leave as soon as the window is on screen.
    if (qEnvironmentVariableIsSet("PELMORA_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
