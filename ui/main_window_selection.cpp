// The style buttons, the effect and shop boxes as single choices, and the handle preview.
#include "ui/main_window.h"

#include "core/fixed_addresses.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

void MainWindow::showStyleSets(CarouselStyle style)
{
    const bool handle = style == CarouselStyle::Handle;
    const bool arrows = style == CarouselStyle::Arrows;
    const bool thumbnails = style == CarouselStyle::Thumbnails;

    标签_控制柄样式->setVisible(handle);
    for (int k = 0; k < handleLookCount; ++k) {
        单选框_控制柄[k]->setVisible(handle);
        控制柄图片[k]->setVisible(handle);
    }
    图片框_控制柄预览->setVisible(handle);

    for (QWidget* control : std::initializer_list<QWidget*>{标签_左箭头, 标签_右箭头, 编辑框_左箭头, 编辑框_右箭头,
                                                            图片框_左箭头, 图片框_右箭头})
        control->setVisible(arrows);

    标签_缩略图样式->setVisible(thumbnails);
    for (PictureBox* box : 图片框_缩略图)
        box->setVisible(thumbnails);
}

void MainWindow::selectHandleStyle() { showStyleSets(CarouselStyle::Handle); }

void MainWindow::selectArrowStyle()
{
    showStyleSets(CarouselStyle::Arrows);
    // The sample arrows replace whatever was typed; each write runs the field's change handling.
    编辑框_左箭头->write(fromUtf8(sampleLeftArrowAddress));
    编辑框_右箭头->write(fromUtf8(sampleRightArrowAddress));
    loadPreview(toGbk(编辑框_左箭头->text()), QStringLiteral("zuo.gif"), {图片框_左箭头});
    loadPreview(toGbk(编辑框_右箭头->text()), QStringLiteral("you.gif"), {图片框_右箭头});
}

void MainWindow::selectThumbnailStyle()
{
    showStyleSets(CarouselStyle::Thumbnails);
    图片框1->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    图片框_缩略图[0]->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    图片框_缩略图[1]->setPicture(defaultPicture2());
    图片框_缩略图[2]->setPicture(defaultPicture3());
}

void MainWindow::selectEffect(QCheckBox* box)
{
    // Whatever the box's own toggling did, it ends checked: an effect is replaced, never cleared.
    for (QCheckBox* other : effectBoxes())
        other->setChecked(other == box);
}

void MainWindow::selectShopKind(QCheckBox* box)
{
    选择框1_淘宝店铺->setChecked(box == 选择框1_淘宝店铺);
    选择框1_天猫店铺->setChecked(box == 选择框1_天猫店铺);
}

void MainWindow::showHandlePreview(QRadioButton* button)
{
    if (!button->isChecked())
        return;
    for (int k = 0; k < handleLookCount; ++k)
        if (单选框_控制柄[k] == button)
            图片框_控制柄预览->setPicture(控制柄图片[k]->picture());
}
