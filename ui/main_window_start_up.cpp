// The start-up sequence, run once when the main window has been created.
#include "ui/main_window.h"

#include "core/fixed_addresses.h"

void MainWindow::runStartUp()
{
    if (hooks.applyStartUpSkin)
        hooks.applyStartUpSkin();
    // The version text and the nine handle addresses are fixed values of the program.
    图片框1->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    for (QWidget* control : std::initializer_list<QWidget*>{标签_左箭头, 标签_右箭头, 编辑框_右箭头, 编辑框_左箭头,
                                                            图片框_控制柄预览, 标签_缩略图样式, 图片框_左箭头,
                                                            图片框_右箭头})
        control->hide();
    图片框_控制柄预览->show();
    选择框1_淘宝店铺->setChecked(true);
    for (PictureBox* box : 图片框_缩略图)
        box->hide();
    if (hooks.checkUpdateAtStart)
        hooks.checkUpdateAtStart();
}
