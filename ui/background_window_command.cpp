#include "ui/background_window_command.h"

#include "core/background_rule.h"
#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/qt_text.h"

#include <QAbstractButton>
#include <QLineEdit>

BackgroundCssCommand::BackgroundCssCommand(const Controls& controls, Desktop& desktop)
    : QObject(controls.generateButton), controls_(controls), desktop_(desktop)
{
    connect(controls_.generateButton, &QAbstractButton::clicked, this, [this] { generateBackgroundCss(); });
}

void BackgroundCssCommand::generateBackgroundCss()
{
    // The address is used exactly as typed: nothing is trimmed or escaped.
    const GbkText address = toGbk(controls_.address->text());
    if (const std::optional<GbkText> refusal = checkBackgroundAddress(address, HttpsAddresses::Refused)) {
        desktop_.showMessage(fromGbk(*refusal));
        return;
    }
    if (desktop_.setClipboardText(fromGbk(backgroundCss(address))))
        desktop_.showMessage(fromUtf8(messages::backgroundDone));
    else
        desktop_.showMessage(fromUtf8(messages::backgroundFailed));
}
