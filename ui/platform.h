#pragma once

#include <QByteArray>
#include <QString>

// What the handlers need from the desktop beyond their own window: message boxes, the
// clipboard, the browser and URL downloads. The program uses the Qt and libcurl
// implementation; tests use a recording one that never blocks.
class Platform {
public:
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    virtual ~Platform() = default;

    // A modal box; an empty title stands for "信息：".
    virtual Answer showMessage(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok) = 0;

    // Replaces the clipboard's content with the text; false when that failed.
    virtual bool setClipboardText(const QString& text) = 0;

    virtual void openAddress(const QString& address) = 0;

    // The response body of a blocking GET, whatever the status; empty on any failure.
    virtual QByteArray download(const QString& address) = 0;
};

// The title of a box shown without one.
QString defaultMessageTitle();
