/*
 * Watches the worker's output descriptor with a read notifier, so ready runs in context's thread
 * whenever the pipe has data or has closed.
 */
#include "jobs/output_watch.h"

#include "jobs/worker_process.h"

#include <QSocketNotifier>

struct OutputWatch::Notifier {
    explicit Notifier(int descriptor) : notifier(descriptor, QSocketNotifier::Read) {}
    QSocketNotifier notifier;
};

OutputWatch::OutputWatch(const WorkerProcess& process, QObject* context, std::function<void()> ready)
    : notifier_(std::make_unique<Notifier>(process.outputSignal()))
{
    QObject::connect(&notifier_->notifier, &QSocketNotifier::activated, context, std::move(ready));
}

OutputWatch::~OutputWatch() = default;

// Only disables the notifier; it stays alive until the watch itself goes.
void OutputWatch::stop() { notifier_->notifier.setEnabled(false); }
