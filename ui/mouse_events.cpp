/*
 * Attaches an event filter to an object that calls an action on a left-button release or a double
 * click; the filter returns false, so the object still receives the event afterwards.
 */
#include "ui/mouse_events.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

class MouseEventFilter final : public QObject {
public:
    // Parented to the watched object, so it is deleted along with it.
    MouseEventFilter(QObject* watched, QEvent::Type type, std::function<void()> action)
        : QObject(watched), type_(type), action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            action_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

} // namespace

void onLeftButtonReleased(QObject* widget, std::function<void()> action)
{
    new MouseEventFilter(widget, QEvent::MouseButtonRelease, std::move(action));
}

void onDoubleClicked(QObject* widget, std::function<void()> action)
{
    new MouseEventFilter(widget, QEvent::MouseButtonDblClick, std::move(action));
}
