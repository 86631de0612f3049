#pragma once

#include "platform.h"

#include <QHash>
#include <QStringList>

#include <vector>

// A platform that records what the program shows and asks for, answers downloads from a
// table, and never blocks: a test reads every box, clipboard text and opened address.
class RecordingPlatform final : public Platform {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };

    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    bool setClipboardText(const QString& text) override;
    void openAddress(const QString& address) override;
    QByteArray download(const QString& address) override;

    std::vector<Message> messages;
    Answer nextAnswer = Answer::Ok;

    QString clipboard;
    int clipboardWrites = 0;
    bool clipboardFails = false;

    QStringList openedAddresses;

    QHash<QString, QByteArray> served; // address -> body; anything else downloads as empty
    QStringList downloads;
};
