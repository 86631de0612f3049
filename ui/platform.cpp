/*
 * Gives boxes shown without a title their default title from the core messages.
 */
#include "ui/platform.h"

#include "core/messages.h"
#include "ui/qt_text.h"

QString defaultMessageTitle() { return fromUtf8(messages::defaultTitle); }
