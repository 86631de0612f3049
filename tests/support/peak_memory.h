#pragma once

#ifdef _WIN32
#include "tests/support/windows_header.h"
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#else
#include <fstream>
#include <string>
#endif

// This process's peak resident memory in KiB, since the last resetPeakResidentMemory() or else
// since the process began; -1 when the system does not tell.
//
// Linux keeps the peak in VmHWM and lets a process reset it through clear_refs. Windows keeps the
// peak working set and never resets it, so after a reset the working set is sampled each
// millisecond until the next one: a peak shorter than that can slip through, memory held for a
// download or a decode cannot.
#ifdef _WIN32
namespace peak_memory_detail {

inline long workingSetKiB(bool peak)
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>((peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / 1024);
}

class Sampler {
public:
    ~Sampler() { stop(); }

    void restart()
    {
        stop();
        ending_ = false;
        peak_ = workingSetKiB(false);
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return ending_; }))
                peak_ = std::max(peak_.load(), workingSetKiB(false));
        });
    }

    bool running() const { return thread_.joinable(); }
    long peak() const { return std::max(peak_.load(), workingSetKiB(false)); }

private:
    void stop()
    {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool ending_ = false;
    std::atomic<long> peak_{0};
    std::thread thread_;
};

inline Sampler& sampler()
{
    static Sampler sampler;
    return sampler;
}

} // namespace peak_memory_detail
#endif

inline void resetPeakResidentMemory()
{
#ifdef _WIN32
    peak_memory_detail::sampler().restart();
#else
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
}

inline long peakResidentKiB()
{
#ifdef _WIN32
    if (peak_memory_detail::sampler().running())
        return peak_memory_detail::sampler().peak();
    return peak_memory_detail::workingSetKiB(true);
#else
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
#endif
}
