#pragma once

#include <functional>

class QObject;

// Runs `action` when the left mouse button is released over the widget, before the widget
// handles the release itself.
void onLeftButtonReleased(QObject* widget, std::function<void()> action);

// Runs `action` on a double click with the left button, before the widget handles it.
void onDoubleClicked(QObject* widget, std::function<void()> action);
