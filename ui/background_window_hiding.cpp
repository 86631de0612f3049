/*
 * Hides the main window for this object's lifetime; a null pointer is skipped.
 */
#include "ui/background_window_hiding.h"

MainWindowHiding::MainWindowHiding(QWidget* mainWindow) : mainWindow_(mainWindow)
{
    if (mainWindow_ != nullptr)
        mainWindow_->hide();
}

MainWindowHiding::~MainWindowHiding()
{
    if (mainWindow_ != nullptr)
        mainWindow_->show();
}
