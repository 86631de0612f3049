#include "ui/qt_desktop.h"

#include "core/messages.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

QString defaultMessageTitle() { return fromUtf8(messages::defaultTitle); }

Desktop::Answer QtDesktop::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? defaultMessageTitle() : title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A message may quote a field's text (the checks of the sizes and numbers do): never markup.
    box.setTextFormat(Qt::PlainText);
    // The buttons read as on a Chinese desktop, whatever translations Qt finds.
    QPushButton* ok = box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
    if (buttons == Buttons::OkCancel)
        box.addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

bool QtDesktop::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(text);
    // The clipboard gives no result of its own: a write that did not take is read back as
    // something else.
    return clipboard->text() == text;
}

void QtDesktop::openAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}
