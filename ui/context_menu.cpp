#include "ui/context_menu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

ContextMenu::ContextMenu(QWidget* window, const std::vector<QWidget*>& controls, QMenu* menu)
    : QObject(window), window_(window), controls_(controls), menu_(menu)
{
    window_->installEventFilter(this);
    for (QWidget* control : controls_)
        control->installEventFilter(this);
}

bool ContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return false;
    const bool listedControl = std::find(controls_.begin(), controls_.end(), watched) != controls_.end();
    // The window's own release is one over its background; a release another control let pass
    // on to the window is that control's, and it has no menu.
    const bool background = watched == window_ && window_->childAt(mouse->position().toPoint()) == nullptr;
    if (listedControl || background)
        menu_->popup(mouse->globalPosition().toPoint() + QPoint(3, 3));
    return false;
}
