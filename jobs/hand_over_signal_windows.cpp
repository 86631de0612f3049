#include "jobs/hand_over_signal.h"

#include "platform/windows/handle.h"

#include <QWinEventNotifier>

// The notifier's wait on an auto-reset event resets it, so a raise after that wait is a new one.
struct HandOverSignal::System {
    System() : event(CreateEventW(nullptr, FALSE, FALSE, nullptr)), notifier(event.get()) {}

    WindowsHandle event;
    QWinEventNotifier notifier;
};

HandOverSignal::HandOverSignal(std::function<void()> received) : system_(std::make_unique<System>())
{
    QObject::connect(&system_->notifier, &QWinEventNotifier::activated, &system_->notifier, std::move(received));
}

HandOverSignal::~HandOverSignal() = default;

void HandOverSignal::raise() { SetEvent(system_->event.get()); }
