#pragma once

#include <QString>
#include <QStringList>

// What the window's parts need from the desktop beyond their own window: message boxes, file
// dialogs, the clipboard and the browser. The program uses QtDesktop; tests use a recording desktop that
// shows nothing and never blocks.
class Desktop {
public:
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    virtual ~Desktop() = default;

    // A box modal to the program, its text shown as written (markup included, never read); an
    // empty title stands for "信息：".
    virtual Answer showMessage(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok) = 0;

    // A question with buttons of its own, in the order given, the first the default: the index of
    // the button pressed, or -1 when the box was closed without one (Esc, the window's close).
    virtual int askChoice(const QString& text, const QString& title, const QStringList& buttons) = 0;

    // Replaces the clipboard's content with the text; false when that failed.
    virtual bool setClipboardText(const QString& text) = 0;

    // Hands a web address to the default browser; false when no browser could be asked.
    virtual bool openAddress(const QString& address) = 0;

    // Shows a folder of the computer (the program's own, such as the one holding the preview
    // page) in the system's file manager; false when none could be asked.
    virtual bool openFolder(const QString& path) = 0;

    // A file dialog modal to the window: the path chosen, empty when the owner cancelled. `place`
    // is the folder it opens in, or a file there that it proposes; `filter` names the files it
    // lists ("轮播方案 (*.pelmora)"), and a name typed without a suffix gets the filter's. The
    // dialog to save asks before a file is replaced.
    virtual QString chooseFileToOpen(const QString& title, const QString& place, const QString& filter) = 0;
    virtual QString chooseFileToSave(const QString& title, const QString& place, const QString& filter) = 0;
};

// The title of a box shown without one.
QString defaultMessageTitle();
