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

namespace {

// The window a box belongs to: the modal window on top (the fixed-background window, say), else
// the one in use, else one of the program's windows on screen. The owner may be in another
// program when a late answer's box comes up, and then no window is active.
QWidget* boxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
            return widget;
    return nullptr;
}

} // namespace

Desktop::Answer QtDesktop::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? defaultMessageTitle() : title, text, QMessageBox::NoButton,
                    boxOwner());
    // A text may carry a page's or a file's words: markup in it is shown, never read.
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
