#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The controls of the settings window: one check box for each of the owner's settings, a line
// under each that says in plain words what it does, and 确定 / 取消. It holds no behaviour.
class SettingsWindowForm final {
public:
    // Creates the controls as children of the window, in a layout, and gives the window its title.
    explicit SettingsWindowForm(QWidget* window);

    QCheckBox* 选择框_接受https;
    QLabel* 标签_接受https;
    QCheckBox* 选择框_检查输入;
    QLabel* 标签_检查输入;
    QCheckBox* 选择框_保留箭头;
    QLabel* 标签_保留箭头;
    QCheckBox* 选择框_改进代码;
    QLabel* 标签_改进代码;
    QCheckBox* 选择框_恢复内容;
    QLabel* 标签_恢复内容;
    QPushButton* 按钮_确定; // the default button
    QPushButton* 按钮_取消;
};
