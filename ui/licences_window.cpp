/*
 * Builds a read-only dialog that shows the bundled licence text unwrapped in a fixed-pitch font,
 * between a plain-text caption and a single close button. openLicencesWindow shows it window-modal
 * over the given parent without blocking, and the dialog deletes itself when it closes.
 */
#include "ui/licences_window.h"

#include "assets/licences/licences.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

LicencesWindow::LicencesWindow(QWidget* aboutWindow) : QDialog(aboutWindow), text_(new QPlainTextEdit(this))
{
    setWindowTitle(QString::fromUtf8("第三方软件许可"));
    resize(720, 520);
    // The view's bytes are decoded as UTF-8 using their explicit length, so no terminating null is
    // needed.
    const std::string_view licences = licencesText();
    text_->setObjectName("编辑框_许可");
    text_->setReadOnly(true);
    // Without wrapping, each line stays as written and long lines scroll sideways.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The paragraphs are indented as the copyright format writes them: a fixed-pitch face keeps
    // the columns.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(QString::fromUtf8(licences.data(), static_cast<qsizetype>(licences.size())));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8("关闭"));
    buttons->button(QDialogButtonBox::Close)->setObjectName("按钮_关闭");
    // The Close button has the reject role, so clicking it raises rejected and the dialog closes
    // through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* caption = new QLabel(QString::fromUtf8("本软件和它所带的第三方软件的许可：每一项的名称、版本和许可证，"
                                                 "最后是其中提到的通用许可证的全文。"),
                               this);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

void openLicencesWindow(QWidget* aboutWindow)
{
    auto* window = new LicencesWindow(aboutWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and makes the dialog window-modal; WA_DeleteOnClose frees it, so the
    // caller keeps no pointer.
    window->open();
}
