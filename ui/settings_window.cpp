/*
 * Builds the settings dialog and wires its buttons. The two presets rewrite the boxes from what
 * they show now, and 确定 keeps the boxes before accepting.
 */
#include "ui/settings_window.h"

#include "ui/settings_choices.h"

SettingsWindow::SettingsWindow(QWidget* mainWindow, OwnerSettings& settings) : QDialog(mainWindow), form_(this)
{
    // Parented to the dialog, so it goes when the dialog does, at the end of each opening.
    auto* choices = new SettingsChoices(this, form_.选择框, settings);
    // The presets change the boxes only: 确定 keeps them, 取消 drops them like any other change.
    connect(form_.按钮_恢复2013年版, &QAbstractButton::clicked, this,
            [choices] { choices->show(with2013Settings(choices->shown(), false)); });
    connect(form_.按钮_恢复推荐, &QAbstractButton::clicked, this,
            [choices] { choices->show(with2013Settings(choices->shown(), true)); });
    connect(form_.按钮_确定, &QAbstractButton::clicked, this, [this, choices] {
        choices->keep();
        accept();
    });
    // 取消 rejects without keep, so the settings stay untouched.
    connect(form_.按钮_取消, &QAbstractButton::clicked, this, &QDialog::reject);
}

void openSettingsWindow(QWidget* mainWindow, OwnerSettings& settings)
{
    // On the stack: exec blocks until the window closes, and then the window and its choices are
    // destroyed.
    SettingsWindow window(mainWindow, settings);
    window.exec();
}
