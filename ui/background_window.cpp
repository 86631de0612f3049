#include "ui/background_window.h"

#include "ui/background_window_command.h"

BackgroundWindow::BackgroundWindow(QWidget* mainWindow, Desktop& desktop)
    : QDialog(nullptr), form_(this), mainWindowHiding_(mainWindow)
{
    // With the main window hidden this is the only window on screen: closing it must not count
    // as closing the program's last window, which would end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    new BackgroundCssCommand({form_.按钮1, form_.编辑框_背景图}, desktop);
}

void openBackgroundWindow(QWidget* mainWindow, Desktop& desktop)
{
    BackgroundWindow window(mainWindow, desktop);
    window.exec();
}
