/*
 * Runs process starts and disposals as tasks queued under one mutex and taken in order by a single
 * background thread. start and dispose only enqueue a task and wake the thread. A start's callback
 * is posted back through receiver_ as a queued call, so it runs on the thread that made the
 * launcher.
 */
#include "ui/process_launcher.h"

#include "web/worker_process.h"

// thread_ is declared last, so the receiver, mutex, condition and queue exist before run begins.
ProcessLauncher::ProcessLauncher() : thread_([this] { run(); }) {}

ProcessLauncher::~ProcessLauncher()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ProcessLauncher::start(std::string program, std::string request, Started started)
{
    {
        const std::lock_guard lock(mutex_);
        work_.push_back([this, program = std::move(program), request = std::move(request),
                         started = std::move(started)]() mutable {
            std::shared_ptr<WorkerProcess> process = WorkerProcess::start(program, request);
            QMetaObject::invokeMethod(
                &receiver_,
                [started = std::move(started), process]() mutable { started(std::move(process)); },
                Qt::QueuedConnection);
        });
    }
    wake_.notify_one();
}

void ProcessLauncher::dispose(std::shared_ptr<WorkerProcess> process)
{
    if (!process)
        return;
    // The kill happens at once on the calling thread; only the reap waits in the queue.
    process->kill();
    {
        const std::lock_guard lock(mutex_);
        work_.push_back([process = std::move(process)] { process->reap(true); });
    }
    wake_.notify_one();
}

void ProcessLauncher::run()
{
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            // Stopping ends the loop only when the queue is empty, so starts and reaps already
            // queued still run during destruction.
            if (work_.empty())
                return;
            next = std::move(work_.front());
            work_.pop_front();
        }
        // The task runs outside the lock, so start and dispose can enqueue while it runs.
        next();
    }
}
