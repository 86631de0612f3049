#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs `action` on the modal window as soon as one is open, from inside the event loop that
// window runs, so a test can drive a window whose opening call only returns once it is closed.
// When no modal window opens in time the test fails instead of waiting. With `over`, the window
// looked for is one opened over that modal window.
inline void onModalWindow(std::function<void(QWidget*)> action, int timeoutMs = 5000, const QWidget* over = nullptr)
{
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, action = std::move(action), timeoutMs, over] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == over)
            modal = nullptr;
        if (modal == nullptr && clock->elapsed() < timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal == nullptr)
            ADD_FAILURE() << "no modal window opened";
        else
            action(modal);
    });
    poll->start(1);
}
