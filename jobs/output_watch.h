#pragma once

#include <QObject>

#include <functional>
#include <memory>

class WorkerProcess;

// Calls `ready` on the thread that made the watch, in `context`, each time the worker's output
// may have something to read or has ended: a QSocketNotifier on the pipe on Linux, a
// QWinEventNotifier on the read's event on Windows. The process outlives the watch.
class OutputWatch final {
public:
    OutputWatch(const WorkerProcess& process, QObject* context, std::function<void()> ready);
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    // No more calls of `ready`; safe from inside one.
    void stop();

private:
    struct System;
    std::unique_ptr<System> system_;
};
