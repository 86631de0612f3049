#pragma once

class QWidget;

// Fades a window in from nearly transparent to opaque: opacity 1/255 up to 255/255, with a
// pause of `pauseMs` milliseconds (0 stands for 3) and the waiting window events handled
// after each step, so the window repaints and stays responsive.
void fadeInWindow(QWidget* window, int pauseMs);
