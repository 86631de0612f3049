#pragma once

#include "ui/desktop.h"

#include <QStringList>

#include <vector>

// A desktop that records what the window shows and asks for, and never shows or blocks: a test
// reads every box, clipboard text and opened address.
class RecordingDesktop final : public Desktop {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };

    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    bool setClipboardText(const QString& text) override;
    void openAddress(const QString& address) override;

    std::vector<Message> messages;
    Answer nextAnswer = Answer::Ok; // the answer to a box with OK and Cancel

    QString clipboard;
    int clipboardWrites = 0;
    bool clipboardFails = false;

    QStringList openedAddresses;
};
