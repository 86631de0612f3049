#pragma once

#include "ui/edit_box.h"
#include "ui/picture_box.h"

#include <QLabel>
#include <QPushButton>

// The controls of the About window: who made the tool, links to the maker's pages and a small
// web search. It holds no behaviour; the window's parts connect to the controls they use.
class AboutWindowForm final {
public:
    // Creates the controls as children of the window and gives the window its title and size.
    explicit AboutWindowForm(QWidget* window);

    PictureBox* 图片框1; // the logo, a link to the maker's website
    QLabel* 标签1;       // the makers
    QLabel* 标签2;       // the maker's shop page
    QLabel* 标签3;       // the maker's website
    QLabel* 标签4;       // messenger contacts
    EditBox* 编辑框_关于; // the search text
    QPushButton* 按钮1;  // the search
    QPushButton* 按钮_许可; // 第三方软件许可: the licences of the program and its libraries
};
