#pragma once

#include <QPointer>
#include <QWidget>

// Keeps the main window out of sight while the fixed-background window exists: hidden when this
// is made, shown again when it ends, however the window was closed. The main window's controls
// are left as they are.
class MainWindowHiding final {
public:
    explicit MainWindowHiding(QWidget* mainWindow);
    ~MainWindowHiding();
    Q_DISABLE_COPY_MOVE(MainWindowHiding)

private:
    QPointer<QWidget> mainWindow_;
};
