#include "look/fade_in_window.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

void fadeInWindow(QWidget* window, int pauseMs)
{
    if (pauseMs == 0)
        pauseMs = 3;
    for (int alpha = 1; alpha <= 255; ++alpha) {
        window->setWindowOpacity(alpha / 255.0);
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        QCoreApplication::processEvents();
    }
}
