#include "recording_platform.h"

Platform::Answer RecordingPlatform::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    messages.push_back({text, title.isEmpty() ? defaultMessageTitle() : title, buttons});
    return buttons == Buttons::Ok ? Answer::Ok : nextAnswer;
}

bool RecordingPlatform::setClipboardText(const QString& text)
{
    ++clipboardWrites;
    if (clipboardFails)
        return false;
    clipboard = text;
    return true;
}

void RecordingPlatform::openAddress(const QString& address) { openedAddresses.append(address); }

QByteArray RecordingPlatform::download(const QString& address)
{
    downloads.append(address);
    return served.value(address);
}
