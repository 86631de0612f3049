#include "tests/ui/recording_desktop.h"

Desktop::Answer RecordingDesktop::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    messages.push_back({text, title.isEmpty() ? defaultMessageTitle() : title, buttons});
    return buttons == Buttons::Ok ? Answer::Ok : nextAnswer;
}

bool RecordingDesktop::setClipboardText(const QString& text)
{
    ++clipboardWrites;
    if (clipboardFails)
        return false;
    clipboard = text;
    return true;
}

void RecordingDesktop::openAddress(const QString& address) { openedAddresses.append(address); }
