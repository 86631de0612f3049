#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// Measures how long the user-interface thread goes without handling its events: a precise
// timer ticks every millisecond, and the longest gap between two ticks, less that millisecond,
// is the longest stall. A gap of 16 ms or more is a frame the window could not draw.
class StallMonitor {
public:
    StallMonitor()
    {
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }

    void start()
    {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        ticker_.start();
    }

    // The longest stall since start, in milliseconds.
    double stop()
    {
        ticker_.stop();
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        return std::max(0.0, longest_ / 1e6 - 1.0);
    }

private:
    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
