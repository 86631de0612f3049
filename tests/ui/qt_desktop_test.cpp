#include "tests/ui/modal_window.h"
#include "tests/ui/window_test_support.h"
#include "ui/qt_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QFileDialog>
#include <QTemporaryDir>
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
    QSize textSize; // of the label that shows the text

    void pressOnceShown(const QString& buttonText)
    {
        QTimer::singleShot(0, [this, buttonText] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                textSize = label->sizeHint();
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

// A text from outside is shown as it is: markup in it is neither read nor laid out.
TEST(QtDesktop, MessageBoxesShowTheirTextAsPlainText)
{
    QtDesktop qtDesktop;
    Desktop& desktop = qtDesktop;
    const QString markup = u("亲，发现最新版：<img width=\"1000\" height=\"32767\"><b>5.1</b>");
    BoxPresser ok;
    ok.pressOnceShown(u("确定"));
    desktop.showMessage(markup);
    EXPECT_EQ(ok.format, Qt::PlainText);
    EXPECT_EQ(ok.text, markup);
    ASSERT_TRUE(ok.textSize.isValid());
    EXPECT_LT(ok.textSize.height(), 200) << "a line or two of text, not the picture's 32767 pixels";
}

TEST(QtDesktop, FileDialogsAreModalDialogsThatGiveThePathChosen)
{
    QtDesktop qtDesktop;
    Desktop& desktop = qtDesktop;
    QTemporaryDir folder;
    const QDir place(folder.path());

    struct Seen {
        QString title;
        QFileDialog::AcceptMode mode{};
        QStringList filters;
        QString folder;
        QStringList selected;
        bool modal = false;
    } seen;
    const auto answer = [&seen](const QString& typed) {
        onModalWindow([&seen, typed](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->windowTitle(), dialog->acceptMode(), dialog->nameFilters(), dialog->directory().path(),
                    dialog->selectedFiles(), dialog->isModal()};
            if (typed.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(typed);
                static_cast<QDialog*>(dialog)->accept(); // as the button does, through QFileDialog's own
            }
        });
    };

    // A name typed without a suffix gets the filter's.
    answer(u("双11"));
    EXPECT_EQ(desktop.chooseFileToSave(u("保存方案"), place.filePath(u("轮播方案.pelmora")), u("轮播方案 (*.pelmora)")),
              place.filePath(u("双11.pelmora")));
    EXPECT_EQ(seen.title, u("保存方案"));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.filters, QStringList{u("轮播方案 (*.pelmora)")});
    EXPECT_EQ(seen.folder, place.path());
    EXPECT_EQ(seen.selected, QStringList{place.filePath(u("轮播方案.pelmora"))}) << "the file proposed";
    EXPECT_TRUE(seen.modal);

    QFile(place.filePath(u("a.pelmora"))).open(QIODevice::WriteOnly);
    answer(u("a.pelmora"));
    EXPECT_EQ(desktop.chooseFileToOpen(u("打开方案"), place.path(), u("轮播方案 (*.pelmora)")), place.filePath(u("a.pelmora")));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);

    answer(QString());
    EXPECT_EQ(desktop.chooseFileToOpen(u("打开方案"), place.path(), u("轮播方案 (*.pelmora)")), QString()) << "cancelled";
}

} // namespace
