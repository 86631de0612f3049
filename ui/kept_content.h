#pragma once

#include "core/carousel_content.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class ContentForm;
class Desktop;
class OwnerSettings;
class QWidget;
class WindowDocument;
struct WindowAddresses;

// The window's content kept in the user's data folder (last.pelmora), whatever the settings: a
// moment after each change, after every Generate whose inputs passed, and when the window closes,
// each time through the safe writer, so that a crash or a power cut loses at most a moment.
// Kept is the last content the owner made: what 恢复默认 or 清空数据 alone leave (the samples,
// the empty fields) is not kept over it. At the first keep of a run the file of the run before
// becomes last.previous.pelmora, so the one before is kept too. A file that cannot be read (cut
// short, or of a newer format) is moved aside (last.pelmora.unreadable-<time>), never written over.
//
// The menu item 恢复上次关闭时的内容 brings the kept content back, one step of the window's undo
// history; with the owner's startup/restoreLast on, start-up does. Start-up shows no box before
// the window: what there is to say comes in one box once the window is shown.
class KeptContent final : public QObject {
public:
    static constexpr int keepAfterMs = 1000;

    // `path`: the file, in the user's data folder, made when missing.
    KeptContent(QWidget* window, ContentForm& form, WindowDocument& document, const OwnerSettings& settings,
                Desktop& desktop, const WindowAddresses& addresses, QString path);

    // Writes the content now, unless it is none of the owner's or already kept.
    void keep();
    // At start-up, with the owner's setting on: brings the kept content back silently.
    void restoreAtStartUp();
    // The menu item: brings the kept content back, or says why it cannot.
    bool restore();

    const QString& path() const { return path_; }
    QString previousPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The kept content, or nothing (a missing file says nothing; one that cannot be read is moved
    // aside and `problem` says so).
    std::optional<CarouselContent> read(QString& problem);
    void bringBack(const CarouselContent& content, QString& problem);
    bool isOwners(const CarouselContent& content) const;
    void say(const QString& text);

    QWidget* window_;
    ContentForm& form_;
    WindowDocument& document_;
    const OwnerSettings& settings_;
    Desktop& desktop_;
    const WindowAddresses& addresses_;
    QString path_;
    QTimer soon_;
    std::optional<CarouselContent> kept_; // what the file holds, once read or written in this run
    bool rotated_ = false;
    bool blocked_ = false; // an unreadable file is there that could not be moved aside
    bool shown_ = false;
    QString toSayWhenShown_;
};
