#pragma once

#include "ui/window_history.h"

#include <QObject>
#include <QString>

#include <functional>

class ContentForm;
class QWidget;

// The window's content as the owner's document: the carousel file in use, whether the content
// differs from what that file holds (the title then ends in "*"; with no file in use, whether it
// differs from the content at start-up), and the window's steps, each one step of its undo
// history. The title names the file in use: "Pelmora网店装修软件 - 双11.pelmora".
class WindowDocument final : public QObject {
    Q_OBJECT

public:
    // `plainTitle`: the window's title with no file in use.
    WindowDocument(QWidget* window, ContentForm& form, QString plainTitle);

    // What the window holds when start-up is over: with no file in use, the content against which
    // a change is told.
    void startedWith(const CarouselContent& content);

    const QString& fileInUse() const { return state_.file; }
    // The content was opened from or saved into `path`: the file in use.
    void useFile(const QString& path, const CarouselContent& saved);
    // No file in use any more (清空数据, 恢复默认): a change is told against the start-up content.
    void endFileInUse();
    bool isModified() const;

    // Takes `change` as one step of the window, named as the menu names it ("清空数据"): where the
    // window stood before and after goes into the history, unless nothing changed.
    void step(const QString& name, const std::function<void()>& change);
    WindowHistory& history() { return history_; }

private:
    WindowState state() const;
    void apply(const WindowState& state);
    void showTitle();

    QWidget* window_;
    ContentForm& form_;
    QString plainTitle_;
    CarouselContent startUp_;
    WindowState state_; // its file and saved content; the content is the form's
    WindowHistory history_;
};
