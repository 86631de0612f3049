#pragma once

#include "platform.h"

class QWidget;

// The real platform: QMessageBox, QClipboard, QDesktopServices and libcurl.
class DesktopPlatform final : public Platform {
public:
    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    bool setClipboardText(const QString& text) override;
    void openAddress(const QString& address) override;
    QByteArray download(const QString& address) override;
};
