/*
 * Checks that fadeInWindow raises a window's opacity one step at a time with a pause after each
 * step, lets timers fire while it steps, and leaves the window fully opaque.
 */
#include "look/fade_in_window.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FadeInWindow, StepsUpToOpaqueHandlingEventsOnTheWay)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.setWindowOpacity(0.0);

    // Timers that come due during the fade run inside it and see it part-way.
    std::vector<double> seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { seen.push_back(window.windowOpacity()); });
    sampler.start(50);

    QElapsedTimer clock;
    clock.start();
    fadeInWindow(&window, 2);
    const qint64 elapsed = clock.elapsed();
    sampler.stop();

    EXPECT_EQ(window.windowOpacity(), 1.0);
    // 255 steps with a 2 ms pause after each give at least 255 × 2 = 510 ms.
    EXPECT_GE(elapsed, 255 * 2);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_GT(seen.front(), 0.0) << "the fade starts at alpha 1, not 0";
    EXPECT_LT(seen.front(), 0.5);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
}

TEST(FadeInWindow, ZeroPauseStandsForThreeMilliseconds)
{
    QWidget window;
    QElapsedTimer clock;
    clock.start();
    fadeInWindow(&window, 0);
    // A pause of 0 behaves as 3 ms per step, so the fade takes at least 255 × 3 = 765 ms.
    EXPECT_GE(clock.elapsed(), 255 * 3);
    EXPECT_EQ(window.windowOpacity(), 1.0);
}

} // namespace
