/*
 * Hands raises across threads through an eventfd: any thread adds one to its counter, and a read
 * notifier in the creating thread's event loop empties it and runs received.
 */
#include "jobs/hand_over_signal.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

struct HandOverSignal::System {
    explicit System(int counter) : counter{counter}, notifier(counter, QSocketNotifier::Read) {}

    struct Counter {
        int descriptor; // an event descriptor the raising thread adds to
        ~Counter() { close(descriptor); }
    } counter; // closed after the notifier has gone
    QSocketNotifier notifier;
};

HandOverSignal::HandOverSignal(std::function<void()> received)
    : system_(std::make_unique<System>(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)))
{
    QObject::connect(&system_->notifier, &QSocketNotifier::activated, &system_->notifier,
                     [this, received = std::move(received)] {
                         std::uint64_t count = 0;
                         // A read returns the whole count and sets it back to zero, so several
                         // raises since the last run make one call of received.
                         [[maybe_unused]] const ssize_t read = ::read(system_->counter.descriptor, &count, sizeof count);
                         received();
                     });
}

HandOverSignal::~HandOverSignal() = default;

void HandOverSignal::raise()
{
    const std::uint64_t one = 1;
    // Needs no lock, since the kernel counter adds writes from different threads together.
    [[maybe_unused]] const ssize_t written = write(system_->counter.descriptor, &one, sizeof one);
}
