#pragma once

#include "ui/desktop.h"

#include <QStringList>

#include <vector>

// A desktop that records what the window shows and asks for, and never shows or blocks: a test
// reads every box, file dialog, clipboard text and opened address, and gives the dialogs' answers.
class RecordingDesktop final : public Desktop {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };

    Answer showMessage(const QString& text, const QString& title, Buttons buttons) override;
    int askChoice(const QString& text, const QString& title, const QStringList& buttons) override;
    bool openFolder(const QString& path) override;
    bool setClipboardText(const QString& text) override;
    bool openAddress(const QString& address) override;
    QString chooseFileToOpen(const QString& title, const QString& place, const QString& filter) override;
    QString chooseFileToSave(const QString& title, const QString& place, const QString& filter) override;

    std::vector<Message> messages;
    Answer nextAnswer = Answer::Ok; // the answer to a box with OK and Cancel

    struct Choice {
        QString text;
        QString title;
        QStringList buttons;
    };
    std::vector<Choice> choices; // every question with buttons of its own
    // The answers of the next questions with buttons of their own, in order (an index, -1 for
    // none); with none left, the first button, the default.
    std::vector<int> nextChoices;

    QStringList openedFolders;
    bool fileManagerFails = false;

    QString clipboard;
    int clipboardWrites = 0;
    bool clipboardFails = false;

    QStringList openedAddresses; // every address handed over, also when the browser failed
    bool browserFails = false;

    struct FileQuestion {
        bool toSave;
        QString title;
        QString place;
        QString filter;
    };
    std::vector<FileQuestion> fileQuestions;
    // The answers of the next file dialogs, in order; with none left a dialog is cancelled.
    QStringList nextFileNames;

private:
    QString answerFileQuestion(FileQuestion question);
};
