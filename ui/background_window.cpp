#include "ui/background_window.h"

#include "ui/background_window_command.h"

BackgroundWindow::BackgroundWindow(QWidget* mainWindow, Desktop& desktop, HttpsAddresses https)
    : QDialog(nullptr), form_(this), mainWindowHiding_(mainWindow)
{
    // With the main window hidden this is the only window on screen: closing it must not count
    // as closing the program's last window, which would end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    new BackgroundCssCommand({form_.按钮1, form_.编辑框_背景图}, desktop, https);
}

void openBackgroundWindow(QWidget* mainWindow, Desktop& desktop, HttpsAddresses https)
{
    BackgroundWindow window(mainWindow, desktop, https);
    window.exec();
}
