#pragma once

#include "ui/edit_box.h"

#include <QLabel>
#include <QPushButton>

// The controls of the fixed-background window: the address of the background picture and the
// button that writes its CSS rule. It holds no behaviour.
class BackgroundWindowForm final {
public:
    // Creates the controls as children of the window and gives the window its title and size.
    explicit BackgroundWindowForm(QWidget* window);

    QLabel* 标签1; // "图片地址："
    EditBox* 编辑框_背景图; // starts with the sample background address
    QPushButton* 按钮1;    // writes the rule
};
