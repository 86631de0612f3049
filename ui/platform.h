#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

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

    // A picture conversion under way; `wait` returns once its file is written or it failed.
    class Conversion {
    public:
        virtual ~Conversion() = default;
        virtual void wait() = 0;
    };

    // Starts downloading the picture at an address and writing it, converted to an image
    // format (1 BMP, 2 JPEG, 3 GIF, 4 TIFF, 5 PNG), to a file. A failed download or conversion
    // writes no file; nothing is reported.
    virtual std::unique_ptr<Conversion> startDownloadConverted(const QString& address, int format,
                                                               const QString& filePath) = 0;

    void downloadConverted(const QString& address, int format, const QString& filePath)
    {
        startDownloadConverted(address, format, filePath)->wait();
    }
};

// The title of a box shown without one.
QString defaultMessageTitle();
