#include "ui/settings_window_form.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QCheckBox* checkBox(QWidget* window, const char* objectName, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), window);
    box->setObjectName(QString::fromUtf8(objectName));
    return box;
}

// The explanation under a check box, lined up with the box's text.
QLabel* explanation(QWidget* window, const char* objectName, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), window);
    label->setObjectName(QString::fromUtf8(objectName));
    const QStyle* style = window->style();
    label->setContentsMargins(style->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                              0, 0, 0);
    return label;
}

QPushButton* button(QWidget* window, const char* objectName, const char* text)
{
    auto* control = new QPushButton(QString::fromUtf8(text), window);
    control->setObjectName(QString::fromUtf8(objectName));
    control->setMinimumSize(80, 26); // the size of the other windows' buttons, whatever the font
    return control;
}

} // namespace

SettingsWindowForm::SettingsWindowForm(QWidget* window)
{
    window->setWindowTitle(QString::fromUtf8("设置"));

    选择框_接受https = checkBox(window, "选择框_接受https", "接受 https 地址（淘宝图片空间的地址）");
    标签_接受https = explanation(window, "标签_接受https",
                                 "图片、链接、箭头和背景图地址可以用 https:// 或 // 开头，粘贴时前后的空格自动去掉。");
    选择框_检查输入 = checkBox(window, "选择框_检查输入", "生成前检查尺寸和图片");
    标签_检查输入 = explanation(window, "标签_检查输入",
                                "生成时先检查：尺寸、间隙和间隔要是数字，尺寸不能为 0，第一张图片要能加载。");
    选择框_保留箭头 = checkBox(window, "选择框_保留箭头", "保留自己填写的箭头地址");
    标签_保留箭头 = explanation(window, "标签_保留箭头", "选左右箭头样式时，只在箭头地址为空时填入示例箭头。");
    选择框_改进代码 = checkBox(window, "选择框_改进代码", "改进生成的代码");
    标签_改进代码 = explanation(window, "标签_改进代码",
                                "鼠标移到海报上就出现左右箭头；“无轮播”跳转时不再显示被跳过的图片。");
    选择框_恢复内容 = checkBox(window, "选择框_恢复内容", "启动时恢复上次的内容");
    标签_恢复内容 = explanation(window, "标签_恢复内容", "打开软件时填好上次关闭（或上次生成）时的内容，而不是示例。");
    按钮_确定 = button(window, "按钮_确定", "确定");
    按钮_确定->setDefault(true);
    按钮_取消 = button(window, "按钮_取消", "取消");

    auto* layout = new QVBoxLayout(window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const std::pair<QCheckBox*, QLabel*> rows[] = {{选择框_接受https, 标签_接受https},
                                                   {选择框_检查输入, 标签_检查输入},
                                                   {选择框_保留箭头, 标签_保留箭头},
                                                   {选择框_改进代码, 标签_改进代码},
                                                   {选择框_恢复内容, 标签_恢复内容}};
    for (const auto& [box, label] : rows) {
        layout->addWidget(box);
        layout->addWidget(label);
        layout->addSpacing(6);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮_确定);
    buttons->addWidget(按钮_取消);
    layout->addLayout(buttons);

    QWidget* previous = 选择框_接受https;
    for (QWidget* next : {static_cast<QWidget*>(选择框_检查输入), static_cast<QWidget*>(选择框_保留箭头),
                          static_cast<QWidget*>(选择框_改进代码), static_cast<QWidget*>(选择框_恢复内容),
                          static_cast<QWidget*>(按钮_确定), static_cast<QWidget*>(按钮_取消)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
