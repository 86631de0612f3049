#pragma once

#include "ui/settings_window_form.h"

#include <QDialog>

class OwnerSettings;

// The settings window: the owner's settings as check boxes. 确定 keeps what is checked and
// writes it at once; 取消, Esc and closing the window leave the settings as they were. It is built
// anew for every opening, so its boxes start as the settings stand.
class SettingsWindow final : public QDialog {
public:
    SettingsWindow(QWidget* mainWindow, OwnerSettings& settings);

    const SettingsWindowForm& form() const { return form_; }

private:
    SettingsWindowForm form_;
};

// Shows the settings window modally on top of the main window; returns when it is closed.
void openSettingsWindow(QWidget* mainWindow, OwnerSettings& settings);
