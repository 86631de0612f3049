/*
 * Defines the three logging categories, each showing warnings and above by default, and logs why a
 * page answer failed.
 */
#include "ui/log_categories.h"

Q_LOGGING_CATEGORY(picturesLog, "pelmora.pictures", QtWarningMsg)
Q_LOGGING_CATEGORY(pageLog, "pelmora.page", QtWarningMsg)
Q_LOGGING_CATEGORY(filesLog, "pelmora.files", QtWarningMsg)

void warnOfFailedPage(const char* lost, const PageAnswer& answer)
{
    if (answer.outcome != JobOutcome::Done)
        qCWarning(pageLog).noquote() << lost << "-" << QString::fromStdString(answer.failure);
}
