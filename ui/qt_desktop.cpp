#include "ui/qt_desktop.h"

#include "core/messages.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <vector>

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

QString chooseFile(QFileDialog::AcceptMode mode, const QString& title, const QString& place, const QString& filter)
{
    QFileDialog dialog(boxOwner(), title, place, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // "双11" typed into the dialog is "双11.pelmora", asked about before it replaces that file.
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (suffix.hasMatch())
        dialog.setDefaultSuffix(suffix.captured(1));
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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

int QtDesktop::askChoice(const QString& text, const QString& title, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? defaultMessageTitle() : title, text, QMessageBox::NoButton,
                    boxOwner());
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.push_back(box.addButton(caption, QMessageBox::ActionRole));
    if (!added.empty())
        box.setDefaultButton(static_cast<QPushButton*>(added.front()));
    // Esc and the window's close button answer none of them.
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    const auto pressed = std::find(added.begin(), added.end(), box.clickedButton());
    return pressed == added.end() ? -1 : static_cast<int>(pressed - added.begin());
}

bool QtDesktop::openFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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

bool QtDesktop::openAddress(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

QString QtDesktop::chooseFileToOpen(const QString& title, const QString& place, const QString& filter)
{
    return chooseFile(QFileDialog::AcceptOpen, title, place, filter);
}

QString QtDesktop::chooseFileToSave(const QString& title, const QString& place, const QString& filter)
{
    return chooseFile(QFileDialog::AcceptSave, title, place, filter);
}
