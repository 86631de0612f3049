#include "platform.h"

#include "messages.h"
#include "qt_text.h"

QString defaultMessageTitle() { return fromUtf8(messages::defaultTitle); }
