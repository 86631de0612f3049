#pragma once

#include "core/carousel_content.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

// Where the window stands as a whole: its content, the carousel file in use (empty when none) and
// what the content was when that file was opened or saved (with none, at start-up).
struct WindowState {
    CarouselContent content;
    QString file;
    CarouselContent saved;

    bool operator==(const WindowState&) const = default;
};

// The window's own undo history: the steps that change the window as a whole (清空数据, 恢复默认,
// a file opened, the last content brought back, the arrow style's samples), each with where the
// window stood before and after it. A field keeps its own history of what is typed into it.
// Bounded: at most maxSteps steps, and the oldest go once the states kept pass maxBytes.
class WindowHistory final : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t maxSteps = 50;
    static constexpr std::size_t maxBytes = 16u << 20;

    // `apply` puts a state back into the window.
    explicit WindowHistory(QObject* parent, std::function<void(const WindowState&)> apply);

    // A step just taken; the steps undone before it can no longer be redone.
    void record(const QString& name, WindowState before, WindowState after);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The name of the step undo (redo) would take back (again); empty when there is none.
    QString undoName() const;
    QString redoName() const;
    void undo();
    void redo();

signals:
    void changed();

private:
    struct Step {
        QString name;
        WindowState before;
        WindowState after;
        std::size_t bytes;
    };

    std::function<void(const WindowState&)> apply_;
    std::deque<Step> steps_;
    std::size_t done_ = 0; // the steps before it are done, those from it on undone
    std::size_t bytes_ = 0;
};
