#pragma once

#include "core/owner_choices.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>

// The controls of the settings window: for each of the owner's settings (in the order of
// ownerSettings) a check box and a line under it that says in plain words what it does; a note
// that all of the first four off give the 2013 program; the buttons that set those four at once;
// and 确定 / 取消. It holds no behaviour.
class SettingsWindowForm final {
public:
    // Creates the controls as children of the window, in a layout, and gives the window its title.
    explicit SettingsWindowForm(QWidget* window);

    std::array<QCheckBox*, ownerSettings.size()> 选择框;  // each named as its setting's row says
    std::array<QLabel*, ownerSettings.size()> 说明标签;   // likewise
    QLabel* 标签_2013年版;
    QPushButton* 按钮_恢复2013年版; // 恢复为2013年版行为
    QPushButton* 按钮_恢复推荐;     // 恢复推荐设置
    QPushButton* 按钮_确定;         // the default button
    QPushButton* 按钮_取消;
};
