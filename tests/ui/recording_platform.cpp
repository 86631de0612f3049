/*
 * Records each box, clipboard write, opened address and download, and answers downloads from
 * served. An address missing from the table goes to network only when a network is set and the
 * address is on loopback; any other miss gives empty bytes. Table pictures are transcoded at once,
 * so the returned Conversion has nothing left to wait for.
 */
#include "tests/ui/recording_platform.h"

#include "ui/qt_text.h"
#include "picture/transcode_image.h"

Platform::Answer RecordingPlatform::showMessage(const QString& text, const QString& title, Buttons buttons)
{
    messages.push_back({text, title.isEmpty() ? defaultMessageTitle() : title, buttons});
    // nextAnswer only matters when the box offers more than OK.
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

namespace {

bool onLoopback(const QString& address) { return address.startsWith(QLatin1String("http://127.0.0.1:")); }

} // namespace

QByteArray RecordingPlatform::download(const QString& address)
{
    downloads.append(address);
    if (served.contains(address) || network == nullptr || !onLoopback(address))
        return served.value(address);
    return network->download(address);
}

std::unique_ptr<Platform::Conversion> RecordingPlatform::startDownloadConverted(const QString& address, int format,
                                                                                const QString& filePath)
{
    downloads.append(address);
    if (served.contains(address) || network == nullptr || !onLoopback(address)) {
        // Pictures from the table are converted at once; waiting finds the file written.
        struct Done final : Conversion {
            void wait() override {}
        };
        const QByteArray bytes = served.value(address);
        const GbkText path = toGbk(filePath);
        transcodeImage(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), format, &path);
        return std::make_unique<Done>();
    }
    return network->startDownloadConverted(address, format, filePath);
}
