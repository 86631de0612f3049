// Reset to the start-up values, and clearing every address and the poster size.
#include "ui/main_window.h"

#include "look/fade_in_window.h"
#include "core/fixed_addresses.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

// Starts with selectHandleStyle, which shows only the handle set; Generate picks its style from
// which set is visible, so after a reset it builds the handle carousel.
void MainWindow::resetToDefaults()
{
    selectHandleStyle();
    // Slides 1 to 3 get sample values (the one shop address for each link,
    // samplePosterAddresses[n] for each image); slides 4 onward are emptied.
    for (int n = 0; n < slideCapacity; ++n)
        编辑框1_链接[n]->write(n < 3 ? fromUtf8(sampleShopAddress) : QString());
    for (int n = 0; n < slideCapacity; ++n)
        编辑框1_图片[n]->write(n < 3 ? fromUtf8(samplePosterAddresses[n]) : QString());
    // After the first image, whose change handling writes its pixel size into these fields.
    编辑框_高度->write(QStringLiteral("500"));
    编辑框_海报宽度->write(QStringLiteral("1920"));
    编辑框_左箭头->write(fromUtf8(sampleLeftArrowAddress));
    编辑框_右箭头->write(fromUtf8(sampleRightArrowAddress));
    图片框1->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    选择框1_左右轮播->setChecked(true);
    // These are set directly, not through selectEffect, which leaves left-right as the one checked
    // effect.
    for (QCheckBox* box : {选择框1_上下轮播, 选择框1_抖动进出, 选择框1_无轮播, 选择框1_渐变})
        box->setChecked(false);
    单选框_控制柄[0]->setChecked(true);
    for (int k = 1; k < handleLookCount; ++k)
        单选框_控制柄[k]->setChecked(false);
    fadeInWindow(this, 2);
}

// Empties the text fields only; the style, effect, shop and handle choices stay as they were.
void MainWindow::clearInputs()
{
    for (EditBox* field : 编辑框1_链接)
        field->write(QString());
    for (EditBox* field : 编辑框1_图片)
        field->write(QString());
    编辑框_高度->write(QString());
    编辑框_海报宽度->write(QString());
    编辑框_左箭头->write(QString());
    编辑框_右箭头->write(QString());
    图片框1->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    图片框_缩略图[0]->setPicture(downloadGbk(GbkText(toolBannerAddress)));
    图片框_缩略图[1]->setPicture(defaultPicture2());
    图片框_缩略图[2]->setPicture(defaultPicture3());
}
