#pragma once

#include <QObject>

#include <vector>

class QMenu;
class QWidget;

// The menu 程序 pops up when the right mouse button is released over the window's background or
// one of the controls given (most of its labels and the preview area), 3 pixels right of and
// below the pointer. Other controls keep theirs: an edit box its own edit menu, the rest
// nothing.
class ContextMenu final : public QObject {
public:
    ContextMenu(QWidget* window, const std::vector<QWidget*>& controls, QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::vector<QWidget*> controls_;
    QMenu* menu_;
};
