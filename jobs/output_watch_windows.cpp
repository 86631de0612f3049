#include "jobs/output_watch.h"

#include "jobs/worker_process.h"

#include <QWinEventNotifier>

struct OutputWatch::Notifier {
    explicit Notifier(void* event) : notifier(event) {}
    QWinEventNotifier notifier;
};

OutputWatch::OutputWatch(const WorkerProcess& process, QObject* context, std::function<void()> ready)
    : notifier_(std::make_unique<Notifier>(process.outputSignal()))
{
    QObject::connect(&notifier_->notifier, &QWinEventNotifier::activated, context, std::move(ready));
}

OutputWatch::~OutputWatch() = default;

void OutputWatch::stop() { notifier_->notifier.setEnabled(false); }
