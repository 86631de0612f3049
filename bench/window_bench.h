#pragma once

#include "ui/desktop.h"
#include "jobs/jobs.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <string>
#include <vector>

// What the window benchmarks share.

// A desktop that shows nothing: the benchmarks write only addresses the window accepts.
class SilentDesktop final : public Desktop {
public:
    Answer showMessage(const QString&, const QString&, Buttons) override { return Answer::Ok; }
    int askChoice(const QString&, const QString&, const QStringList&) override { return 0; }
    bool setClipboardText(const QString&) override { return true; }
    bool openAddress(const QString&) override { return true; }
    bool openFolder(const QString&) override { return true; }
    QString chooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
};

// Jobs that never answer: the window waits for its pictures and its page the whole time.
class IdleJobs final : public Jobs {
public:
    std::unique_ptr<Job> startPicture(const PictureRequest&, PictureDone) override { return std::make_unique<Job>(); }
    std::unique_ptr<Job> startPage(const PageRequest&, PageDone) override { return std::make_unique<Job>(); }
    void whenWorkerCannotStart(WorkerCannotStart) override {}
    void deleteCacheCopies(std::vector<std::string> paths) override
    {
        for (const std::string& path : paths)
            QFile::remove(QString::fromStdString(path));
    }
};

// Headless unless a platform is asked for; call before the application is made.
inline void runHeadlessUnlessTold()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
