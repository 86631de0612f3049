/*
 * Shows one message box for the first worker start failure and ignores every later one through
 * told_.
 */
#include "ui/worker_start_notice.h"

#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/qt_text.h"


WorkerStartNotice::WorkerStartNotice(QObject* owner, Desktop& desktop) : QObject(owner), desktop_(desktop) {}

void WorkerStartNotice::workerCannotStart(const WorkerStartFailure& failure)
{
    // Set before the box, whose own event loop may bring the next failure.
    if (told_)
        return;
    told_ = true;
    // The box text is the not-started message and a line break, then either the unusable-program
    // message followed by the program path or the refused message.
    const QString why = failure.programUnusable
                            ? fromUtf8(messages::workerProgramUnusable) + QString::fromStdString(failure.program)
                            : fromUtf8(messages::workerStartRefused);
    desktop_.showMessage(fromUtf8(messages::workerNotStarted) + QLatin1Char('\n') + why,
                         fromUtf8(messages::workerNotStartedTitle));
}
