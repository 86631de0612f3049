#include "app/program_paths.h"
#include "core/tick_count.h"
#include "ui/application_look.h"
#include "ui/main_window.h"
#include "ui/qt_desktop.h"
#include "jobs/worker_jobs.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("pelmora"));
    // The desktop entry's name, so that docks match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pelmora.Pelmora"));
    setApplicationLook(application);

    QtDesktop desktop;
    WorkerJobs jobs(workerOfThisProgram("pelmora-picture-worker"), workerOfThisProgram("pelmora-worker"));
    MainWindow window({desktop, jobs, systemTickCount, WindowAddresses::standard(), {}});
    window.runStartUp();
    window.show();
    // For start-up measurements: leave as soon as the window is on screen.
    if (qEnvironmentVariableIsSet("PELMORA_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
