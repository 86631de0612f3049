#include "ui/settings_window.h"

#include "ui/settings_choices.h"

SettingsWindow::SettingsWindow(QWidget* mainWindow, OwnerSettings& settings) : QDialog(mainWindow), form_(this)
{
    auto* choices = new SettingsChoices({.window = this,
                                         .acceptHttps = form_.选择框_接受https,
                                         .checkInputs = form_.选择框_检查输入,
                                         .keepOwnArrows = form_.选择框_保留箭头,
                                         .improvedCode = form_.选择框_改进代码,
                                         .restoreLast = form_.选择框_恢复内容},
                                        settings);
    connect(form_.按钮_确定, &QAbstractButton::clicked, this, [this, choices] {
        choices->keep();
        accept();
    });
    connect(form_.按钮_取消, &QAbstractButton::clicked, this, &QDialog::reject);
}

void openSettingsWindow(QWidget* mainWindow, OwnerSettings& settings)
{
    SettingsWindow window(mainWindow, settings);
    window.exec();
}
