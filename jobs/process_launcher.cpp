/*
 * Runs one thread that drains three queues under a single mutex: disposals first, then
 * after-ending tasks, then launches, so dispose(A), afterEndings(T), start(B) reaps A, runs T,
 * then starts B. A started process goes into launched_, and the hand-over signal brings it back to
 * the creating thread, where handOver runs each started callback.
 */
#include "jobs/process_launcher.h"

ProcessLauncher::ProcessLauncher() : handOverSignal_([this] { handOver(); })
{
    // Started last, once every member the thread reads has been built.
    thread_ = std::thread([this] { run(); });
}

ProcessLauncher::~ProcessLauncher()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // run returns only when stopping and every queue is empty, so all queued work is done before
    // the join returns.
    thread_.join();
    // Processes started for nobody any more end with `launched_`: killed and reaped.
}

void ProcessLauncher::start(std::string program, std::string request, WorkerLimits limits,
                            std::weak_ptr<const void> wanted, Started started)
{
    {
        const std::lock_guard lock(mutex_);
        launches_.push_back({std::move(program), std::move(request), limits, std::move(wanted), std::move(started)});
    }
    wake_.notify_one();
}

void ProcessLauncher::dispose(std::shared_ptr<WorkerProcess> process)
{
    if (!process)
        return;
    // Killed at once on the caller's thread; only the reap, which may wait, goes to the launcher's
    // thread.
    process->kill();
    {
        const std::lock_guard lock(mutex_);
        disposals_.push_back(std::move(process));
    }
    wake_.notify_one();
}

void ProcessLauncher::afterEndings(std::function<void()> task)
{
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ProcessLauncher::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !launches_.empty() || !disposals_.empty() || !tasks_.empty(); });
        if (!disposals_.empty()) {
            std::shared_ptr<WorkerProcess> process = std::move(disposals_.front());
            disposals_.pop_front();
            // Unlocked while reaping, as while starting below, so start, dispose and handOver
            // never wait on the system.
            lock.unlock();
            process->reap(true);
            process.reset();
            lock.lock();
            continue;
        }
        // Disposals come first, so every one asked for before a task has been reaped by then.
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        if (!launches_.empty()) {
            Launch launch = std::move(launches_.front());
            launches_.pop_front();
            if (launch.wanted.expired())
                continue; // its job was dropped while it waited here
            lock.unlock();
            WorkerStartFailure failure;
            std::shared_ptr<WorkerProcess> process = WorkerProcess::start(launch.program, launch.request, &failure, launch.limits);
            lock.lock();
            launched_.push_back({std::move(launch.started), std::move(process), std::move(failure)});
            handOverSignal_.raise();
            continue;
        }
        return; // stopping, with nothing left to do
    }
}

void ProcessLauncher::handOver()
{
    // Swapped out under the lock and run without it, so a started callback may call dispose or
    // start, which take the mutex, without a deadlock.
    std::deque<Launched> ready;
    {
        const std::lock_guard lock(mutex_);
        ready.swap(launched_);
    }
    for (Launched& launched : ready)
        launched.started(std::move(launched.process), std::move(launched.failure));
}
