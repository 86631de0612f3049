#pragma once

#include <functional>
#include <memory>

// A signal from any thread to the thread that made it: `received` runs there, from its event
// loop, once for one or more raises since the last run. An event descriptor watched by a
// QSocketNotifier on Linux; an auto-reset event watched by a QWinEventNotifier on Windows.
class HandOverSignal final {
public:
    explicit HandOverSignal(std::function<void()> received);
    ~HandOverSignal();
    HandOverSignal(const HandOverSignal&) = delete;
    HandOverSignal& operator=(const HandOverSignal&) = delete;

    void raise(); // from any thread

private:
    struct System;
    std::unique_ptr<System> system_;
};
