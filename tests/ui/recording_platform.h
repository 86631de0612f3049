#pragma once

#include "ui/platform.h"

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
    std::unique_ptr<Conversion> startDownloadConverted(const QString& address, int format,
                                                       const QString& filePath) override;

    std::vector<Message> messages;
    Answer nextAnswer = Answer::Ok;

    QString clipboard;
    int clipboardWrites = 0;
    bool clipboardFails = false;

    QStringList openedAddresses;

    // Downloads come from the table, or else from `network` when a test sets one (a desktop
    // platform on a loopback server) and the address is on 127.0.0.1; otherwise they give
    // empty bytes, so no test ever looks up a real host. Pictures from the table are converted
    // here, with the program's own converter.
    QHash<QString, QByteArray> served;
    Platform* network = nullptr;
    QStringList downloads; // every address downloaded, converted ones included
};
