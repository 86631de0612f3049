#pragma once

#include <QDialog>

class QPlainTextEdit;

// 第三方软件许可: the licences of the program and of every library it carries, as the plain
// text the programs carry (assets/licences), read-only, in a window of its own over the About
// window. Plain text: nothing in it is read as markup.
class LicencesWindow final : public QDialog {
public:
    explicit LicencesWindow(QWidget* aboutWindow);

    const QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_;
};

// Opens the licences window over `aboutWindow`, modal to it, without waiting for it to close;
// the window is deleted when it closes.
void openLicencesWindow(QWidget* aboutWindow);
