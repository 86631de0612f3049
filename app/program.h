#pragma once

#include "jobs/worker_jobs.h"
#include "ui/qt_desktop.h"

#include <QApplication>

#include <memory>

class MainWindow;
class OwnerSettings;

// What a program may be started with besides its arguments: none for the owner's own.
struct ProgramSettings {
    OwnerSettings* settings = nullptr; // the user's own when none
    QString dataDirectory;             // the per-user data folder when empty
};

// The desktop program as a user starts it: the application's name and look, the desktop, the
// jobs on the worker programs found beside the program, and the main window after its start-up,
// shown. `pelmora` runs it; `pelmora-screenshot` takes its pictures of it.
class Program final {
public:
    Program(int& argc, char** argv, const ProgramSettings& settings = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QApplication& application() { return application_; }
    MainWindow& window() { return *window_; }

private:
    QApplication application_;
    QtDesktop desktop_;
    WorkerJobs jobs_;
    std::unique_ptr<MainWindow> window_;
};
