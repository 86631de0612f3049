#include "ui/background_window_form.h"

#include "core/fixed_addresses.h"
#include "ui/qt_text.h"

namespace {

template <typename Control>
Control* place(Control* control, const char* objectName, int x, int y, int width, int height)
{
    control->setObjectName(QString::fromUtf8(objectName));
    control->setGeometry(x, y, width, height);
    return control;
}

} // namespace

BackgroundWindowForm::BackgroundWindowForm(QWidget* window)
{
    window->setWindowTitle(QString::fromUtf8("Pelmora固定背景代码生成器"));
    window->setFixedSize(429, 133);

    标签1 = place(new QLabel(QString::fromUtf8("图片地址："), window), "标签1", 9, 20, 56, 24);
    标签1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    编辑框_背景图 = place(new EditBox(window), "编辑框_背景图", 68, 17, 344, 31);
    编辑框_背景图->setText(fromUtf8(sampleBackgroundAddress)); // a start-up text raises no change
    编辑框_背景图->home(false);
    按钮1 = place(new QPushButton(QString::fromUtf8("生成代码"), window), "按钮1", 117, 62, 200, 32);
    QWidget::setTabOrder(编辑框_背景图, 按钮1);
}
