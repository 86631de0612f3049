#include "tests/ui/window_test_support.h"
#include "ui/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses the button of that text in the box that will be showing, and records what it showed.
struct BoxPresser {
    QStringList buttons;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;

    void pressOnceShown(const QString& buttonText)
    {
        QTimer::singleShot(0, [this, buttonText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            for (QAbstractButton* button : box->buttons())
                if (button->text() == buttonText)
                    button->click();
        });
    }
};

TEST(QtDesktop, MessageBoxesShowTheButtonsOfAChineseDesktop)
{
    QtDesktop qtDesktop;
    Desktop& desktop = qtDesktop;
    BoxPresser ok;
    ok.pressOnceShown(u("确定"));
    EXPECT_EQ(desktop.showMessage(u("亲，海报高度忘了吧？")), Desktop::Answer::Ok);
    EXPECT_EQ(ok.buttons, QStringList{u("确定")});
    EXPECT_EQ(ok.title, u("信息：")) << "a box without a title";
    EXPECT_EQ(ok.text, u("亲，海报高度忘了吧？"));

    BoxPresser cancel;
    cancel.pressOnceShown(u("取消"));
    EXPECT_EQ(desktop.showMessage(u("有新版本"), u("检测更新"), Desktop::Buttons::OkCancel), Desktop::Answer::Cancel);
    EXPECT_EQ(cancel.buttons.size(), 2);
    EXPECT_TRUE(cancel.buttons.contains(u("确定")) && cancel.buttons.contains(u("取消")));
    EXPECT_EQ(cancel.title, u("检测更新"));

    BoxPresser accept;
    accept.pressOnceShown(u("确定"));
    EXPECT_EQ(desktop.showMessage(u("有新版本"), u("检测更新"), Desktop::Buttons::OkCancel), Desktop::Answer::Ok);
}

// A message that quotes an owner's text shows it as text: markup in a field is never read (an
// <img> element would be loaded from the disk).
TEST(QtDesktop, MessageBoxesShowPlainText)
{
    QtDesktop qtDesktop;
    Desktop& desktop = qtDesktop;
    BoxPresser shown;
    shown.pressOnceShown(u("确定"));
    desktop.showMessage(u("亲，海报宽度不是数字：<img src=\"/etc/passwd\"><b>19a0</b>"));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, u("亲，海报宽度不是数字：<img src=\"/etc/passwd\"><b>19a0</b>"));
}

} // namespace
