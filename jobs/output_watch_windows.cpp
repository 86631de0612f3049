/*
 * Watches the event that outputSignal names with a Windows event notifier, so ready runs in
 * context's thread each time that event is signalled.
 */
#include "jobs/output_watch.h"

#include "jobs/worker_process.h"

#include <QWinEventNotifier>

struct OutputWatch::System {
    explicit System(std::intptr_t event) : notifier(reinterpret_cast<Qt::HANDLE>(event)) {}
    QWinEventNotifier notifier;
};

OutputWatch::OutputWatch(const WorkerProcess& process, QObject* context, std::function<void()> ready)
    : system_(std::make_unique<System>(process.outputSignal()))
{
    QObject::connect(&system_->notifier, &QWinEventNotifier::activated, context, std::move(ready));
}

OutputWatch::~OutputWatch() = default;

// Only disables the notifier; it stays alive until the watch itself goes.
void OutputWatch::stop() { system_->notifier.setEnabled(false); }
