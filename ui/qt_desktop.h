#pragma once

#include "ui/desktop.h"

// The desktop through Qt: QMessageBox with the button texts of a Chinese desktop, showing its
// text as plain text and owned by the program's window on screen; QFileDialog; QClipboard;
// QDesktopServices.
class QtDesktop final : public Desktop {
public:
    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    int askChoice(const QString& text, const QString& title, const QStringList& buttons) override;
    bool openFolder(const QString& path) override;
    bool setClipboardText(const QString& text) override;
    bool openAddress(const QString& address) override;
    QString chooseFileToOpen(const QString& title, const QString& place, const QString& filter) override;
    QString chooseFileToSave(const QString& title, const QString& place, const QString& filter) override;
};
