/*
 * Builds the fixed-background window's fixed-size layout on the given window: a caption, the
 * address field preset to the sample address with its start in view, and the generate button, with
 * Tab going from the field to the button.
 */
#include "ui/background_window_form.h"

#include "core/fixed_addresses.h"
#include "ui/form_controls.h"
#include "ui/qt_text.h"

BackgroundWindowForm::BackgroundWindowForm(QWidget* window)
{
    window->setWindowTitle(QString::fromUtf8("Pelmora固定背景代码生成器"));
    window->setFixedSize(429, 133);

    标签1 = caption(window, "标签1", QString::fromUtf8("图片地址："), 9, 20, 56, 24);
    编辑框_背景图 = place(new EditBox(window), "编辑框_背景图", 68, 17, 344, 31);
    编辑框_背景图->setText(fromUtf8(sampleBackgroundAddress)); // a start-up text raises no change
    编辑框_背景图->home(false);
    按钮1 = place(new QPushButton(QString::fromUtf8("生成代码"), window), "按钮1", 117, 62, 200, 32);
    QWidget::setTabOrder(编辑框_背景图, 按钮1);
}
