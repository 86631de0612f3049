#include "app/program.h"

#include "app/program_paths.h"
#include "core/tick_count.h"
#include "files/whole_file.h"
#include "ui/application_look.h"
#include "ui/main_window.h"

Program::Program(int& argc, char** argv, const ProgramSettings& settings)
    : application_(argc, argv), jobs_(workerOfThisProgram("pelmora-picture-worker"), workerOfThisProgram("pelmora-worker"))
{
    // A preview page or a cache copy past `ulimit -f` is refused with its reason, not the end of
    // the owner's unsaved work; the workers inherit it.
    ignoreFileSizeSignal();
    // Before the window: its cache folder is named after the application.
    QCoreApplication::setApplicationName(QStringLiteral("pelmora"));
    // The desktop entry's name, so that docks match the window with its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pelmora.Pelmora"));
    setApplicationLook(application_);

    window_ = std::make_unique<MainWindow>(MainWindowServices{.desktop = desktop_,
                                                              .jobs = jobs_,
                                                              .ticks = systemTickCount,
                                                              .settings = settings.settings,
                                                              .dataDirectory = settings.dataDirectory});
    window_->runStartUp();
    window_->show();
}

// The window goes first: its jobs end before the jobs do.
Program::~Program() { window_.reset(); }
