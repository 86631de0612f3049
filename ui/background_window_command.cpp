#include "ui/background_window_command.h"

#include "core/background_rule.h"
#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/qt_text.h"

#include <QAbstractButton>

BackgroundCssCommand::BackgroundCssCommand(const Controls& controls, Desktop& desktop, HttpsAddresses https)
    : QObject(controls.generateButton), controls_(controls), desktop_(desktop), https_(https)
{
    connect(controls_.generateButton, &QAbstractButton::clicked, this, [this] { generateBackgroundCss(); });
}

void BackgroundCssCommand::generateBackgroundCss()
{
    // The address is used exactly as typed: nothing is trimmed or escaped, unless the owner accepts
    // https addresses; then the field shows the tidied address that goes into the rule.
    if (https_ == HttpsAddresses::Accepted) {
        const QString tidied = QString::fromStdString(tidiedAddress(controls_.address->text().toStdString()));
        if (tidied != controls_.address->text())
            controls_.address->write(tidied);
    }
    const GbkText address = toGbk(controls_.address->text());
    if (const std::optional<GbkText> refusal = checkBackgroundAddress(address, https_)) {
        desktop_.showMessage(fromGbk(*refusal));
        return;
    }
    if (desktop_.setClipboardText(fromGbk(backgroundCss(address))))
        desktop_.showMessage(fromUtf8(messages::backgroundDone));
    else
        desktop_.showMessage(fromUtf8(messages::backgroundFailed));
}
