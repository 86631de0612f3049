#include "jobs/worker_process.h"

#include <cstdio>
#include <thread>
#include <utility>

std::string describeExit(const WorkerExit& exit)
{
    if (exit.pastCpuLimit)
        return "the worker ran past its CPU time limit";
    // Windows gives the code of the exception that ended a process as its status, 0xC0000005
    // for an access violation; no Linux status is negative.
    if (exit.exited && exit.status < 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(exit.status));
        return std::string("the worker ended with exception ") + code;
    }
    if (exit.exited)
        return "the worker ended with status " + std::to_string(exit.status);
    if (exit.signal != 0)
        return "the worker was ended by signal " + std::to_string(exit.signal);
    if (exit.killed)
        return "the worker was killed";
    return "the worker ended unseen";
}

WorkerRun runWorker(const std::string& program, std::string_view request, std::size_t maxOutput,
                    std::chrono::milliseconds timeLimit, const WorkerLimits& limits)
{
    WorkerRun run;
    WorkerStartFailure notStarted;
    const auto process = WorkerProcess::start(program, request, &notStarted, limits);
    if (!process) {
        run.failure = "the worker could not be started: " + notStarted.reason;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    std::string output;
    for (;;) {
        const WorkerProcess::Read read = process->readAvailable(output, maxOutput);
        if (read == WorkerProcess::Read::Ended)
            break;
        if (read == WorkerProcess::Read::TooLong) {
            run.failure = "the worker's answer was too long";
            break;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.failure = "the worker ran past its time limit";
            break;
        }
        process->waitForOutput(left);
    }
    // A worker that closed its output is given until the deadline to end.
    while (run.failure.empty() && !process->reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            run.failure = "the worker ran past its time limit";
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!run.failure.empty())
        process->kill();
    run.exit = *process->reap(true);
    // The system's own end of a worker at its CPU-time limit says more than our deadline.
    if (run.exit.pastCpuLimit || (run.failure.empty() && !(run.exit.exited && run.exit.status == 0)))
        run.failure = describeExit(run.exit);
    if (run.failure.empty())
        run.output = std::move(output);
    return run;
}
