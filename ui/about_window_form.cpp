/*
 * Creates the About window's controls as its children at fixed positions and keeps pointers to
 * them in the form's fields, for the window's parts to connect.
 */
#include "ui/about_window_form.h"

#include "core/fixed_addresses.h"
#include "ui/form_controls.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

namespace {

// The labels beside the logo, one above the other.
QLabel* label(QWidget* window, const char* objectName, const QString& text, int y, int height)
{
    // All labels share x 139 and width 224; the caller gives y and height, so 标签2 sits at y 42, 17
    // high.
    return caption(window, objectName, text, 139, y, 224, height);
}

} // namespace

AboutWindowForm::AboutWindowForm(QWidget* window)
{
    window->setWindowTitle(QString::fromUtf8("关于"));
    window->setFixedSize(392, 202);

    图片框1 = place(new PictureBox(PictureBox::Fit::OwnSize, window), "图片框1", 18, 13, 100, 100);
    图片框1->setPicture(aboutLogoPicture());
    // The hand cursor marks the logo and labels 2 and 3, the controls AboutWindow makes into
    // links.
    图片框1->setCursor(Qt::PointingHandCursor);

    标签1 = label(window, "标签1", QString::fromUtf8("Pelmora网店装修软件 · Pelmora工作室出品"), 11, 24);
    标签2 = label(window, "标签2", QString::fromUtf8("官方网店：") + fromUtf8(makerShopAddress), 42, 17);
    标签2->setCursor(Qt::PointingHandCursor);
    标签3 = label(window, "标签3", QString::fromUtf8("官方网站：") + fromUtf8(makerWebsiteAddress), 68, 17);
    标签3->setCursor(Qt::PointingHandCursor);
    标签4 = label(window, "标签4", QString::fromUtf8("旺旺/QQ客服：service@im.pelmora.example"), 94, 17);

    编辑框_关于 = place(new EditBox(window), "编辑框_关于", 25, 130, 248, 32);
    编辑框_关于->setText(QStringLiteral("Pelmora")); // a start-up text raises no change
    按钮1 = place(new QPushButton(QString::fromUtf8("百度一下"), window), "按钮1", 280, 129, 88, 32);
    按钮_许可 = place(new QPushButton(QString::fromUtf8("第三方软件许可"), window), "按钮_许可", 25, 170, 120, 24);
    // Tab moves from the search text to its button, then to the licences button.
    QWidget::setTabOrder(编辑框_关于, 按钮1);
    QWidget::setTabOrder(按钮1, 按钮_许可);
}
