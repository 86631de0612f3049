/*
 * Keeps a bounded list of window steps with a cursor, done_, that splits the steps already done
 * from those undone. record drops the undone tail, appends the new step and then trims the oldest
 * steps to the count and byte limits. undo and redo move the cursor and hand the step's before or
 * after state to the apply callback, and every change emits changed().
 */
#include "ui/window_history.h"

namespace {

std::size_t bytesOf(const WindowState& state)
{
    // A file name counts two bytes per QString code unit, so a 10-character path adds 20.
    return textBytes(state.content) + textBytes(state.saved) + static_cast<std::size_t>(state.file.size()) * 2;
}

} // namespace

WindowHistory::WindowHistory(QObject* parent, std::function<void(const WindowState&)> apply)
    : QObject(parent), apply_(std::move(apply))
{
}

void WindowHistory::record(const QString& name, WindowState before, WindowState after)
{
    // A new step after some undos discards every undone step, taking its bytes off bytes_ so the
    // total matches the kept steps.
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    const std::size_t bytes = bytesOf(before) + bytesOf(after);
    steps_.push_back({name, std::move(before), std::move(after), bytes});
    bytes_ += bytes;
    ++done_;
    // The newest step stays whatever it costs: the owner can always take back the last one.
    while (steps_.size() > 1 && (steps_.size() > maxSteps || bytes_ > maxBytes)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        // After the push every kept step is done (done_ equals the count), so dropping the oldest
        // moves the cursor back by one with it.
        --done_;
    }
    emit changed();
}

QString WindowHistory::undoName() const { return canUndo() ? steps_[done_ - 1].name : QString(); }

QString WindowHistory::redoName() const { return canRedo() ? steps_[done_].name : QString(); }

void WindowHistory::undo()
{
    if (!canUndo())
        return;
    // The cursor drops first so that it indexes the step being taken back; redo below applies at
    // the cursor and only then advances it.
    --done_;
    apply_(steps_[done_].before);
    emit changed();
}

void WindowHistory::redo()
{
    if (!canRedo())
        return;
    apply_(steps_[done_].after);
    ++done_;
    emit changed();
}
