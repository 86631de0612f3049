#pragma once

#include "jobs/worker_protocol.h"

#include <QLoggingCategory>

// Why the window shows no picture or no value from the announcement page; warnings are on by
// default, QT_LOGGING_RULES turns them off or more on.
Q_DECLARE_LOGGING_CATEGORY(picturesLog) // pelmora.pictures: a picture answer that shows nothing
Q_DECLARE_LOGGING_CATEGORY(pageLog)     // pelmora.page: a page answer that could not be read
Q_DECLARE_LOGGING_CATEGORY(filesLog)    // pelmora.files: a file that could not be read or written

// Logs why a page answer gave nothing, when it failed: `lost` says what the window goes without.
void warnOfFailedPage(const char* lost, const PageAnswer& answer);
