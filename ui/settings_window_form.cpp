/*
 * Builds the settings window's controls into one vertical layout of fixed size. For each entry of
 * ownerSettings it adds a check box with a plain-text explanation indented under it. Then come the
 * note, the two preset buttons at the left of one row, and 确定 / 取消 at the right of the next. Tab
 * order runs through the check boxes in ownerSettings order, then through the four buttons. Every
 * widget is created with the window as its parent, so Qt deletes them with it.
 */
#include "ui/settings_window_form.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Passes the view's size with its data, so the view need not end in a null character.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The explanation under a check box, lined up with the box's text.
QLabel* explanation(QWidget* window, std::string_view objectName, std::string_view line)
{
    auto* label = new QLabel(text(line), window);
    label->setObjectName(text(objectName));
    // Plain text keeps the explanation from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    const QStyle* style = window->style();
    // The left margin is the indicator width plus the label spacing of the window's style, so the
    // explanation starts under the check box's caption rather than under the box.
    label->setContentsMargins(style->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                              0, 0, 0);
    return label;
}

QPushButton* button(QWidget* window, const char* objectName, const char* caption)
{
    auto* control = new QPushButton(QString::fromUtf8(caption), window);
    control->setObjectName(QString::fromUtf8(objectName));
    control->setMinimumSize(80, 26); // the size of the other windows' buttons, whatever the font
    return control;
}

} // namespace

SettingsWindowForm::SettingsWindowForm(QWidget* window)
{
    window->setWindowTitle(QString::fromUtf8("设置"));

    auto* layout = new QVBoxLayout(window);
    // With a fixed size the window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    std::vector<QWidget*> tabOrder;
    for (std::size_t i = 0; i < ownerSettings.size(); ++i) {
        const OwnerSetting& setting = ownerSettings[i];
        // 选择框 and 说明标签 are sized by ownerSettings.size(), so every index i is in range.
        选择框[i] = new QCheckBox(text(setting.caption), window);
        选择框[i]->setObjectName(text(setting.boxName));
        说明标签[i] = explanation(window, setting.labelName, setting.explanation);
        layout->addWidget(选择框[i]);
        layout->addWidget(说明标签[i]);
        layout->addSpacing(6);
        tabOrder.push_back(选择框[i]);
    }

    标签_2013年版 = new QLabel(QString::fromUtf8("前四项都不勾选，生成的代码和软件的行为就和2013年的原版一样。"), window);
    标签_2013年版->setObjectName(QStringLiteral("标签_2013年版"));
    标签_2013年版->setTextFormat(Qt::PlainText);
    按钮_恢复2013年版 = button(window, "按钮_恢复2013年版", "恢复为2013年版行为");
    按钮_恢复推荐 = button(window, "按钮_恢复推荐", "恢复推荐设置");
    按钮_确定 = button(window, "按钮_确定", "确定");
    // As the default button, 确定 is pressed by Enter.
    按钮_确定->setDefault(true);
    按钮_取消 = button(window, "按钮_取消", "取消");

    layout->addWidget(标签_2013年版);
    auto* presets = new QHBoxLayout;
    presets->addWidget(按钮_恢复2013年版);
    presets->addWidget(按钮_恢复推荐);
    presets->addStretch();
    layout->addLayout(presets);
    layout->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮_确定);
    buttons->addWidget(按钮_取消);
    layout->addLayout(buttons);

    // Each widget is chained to the next. For example, with four settings there are eight widgets,
    // which gives seven setTabOrder calls.
    tabOrder.insert(tabOrder.end(), {按钮_恢复2013年版, 按钮_恢复推荐, 按钮_确定, 按钮_取消});
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}
