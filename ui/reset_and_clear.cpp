#include "ui/reset_and_clear.h"

#include "look/fade_in_window.h"
#include "ui/content_form.h"
#include "ui/preview_stand_ins.h"
#include "ui/window_defaults.h"
#include "ui/window_document.h"

#include <QAbstractButton>

// Parented to the reset button, so it lives as long as that button does.
ResetAndClear::ResetAndClear(QWidget* window, QAbstractButton* resetButton, QAbstractButton* clearButton,
                             ContentForm& form, WindowDocument& document, const WindowAddresses& addresses,
                             PreviewStandIns& standIns)
    : QObject(resetButton), window_(window), form_(form), document_(document), addresses_(addresses), standIns_(standIns)
{
    connect(resetButton, &QAbstractButton::clicked, this, [this] { resetToDefaults(); });
    connect(clearButton, &QAbstractButton::clicked, this, [this] { clearInputs(); });
}

void ResetAndClear::resetToDefaults()
{
    document_.step(QString::fromUtf8("恢复默认"), [this] {
        // The handle preview follows handle 1 as the content is written.
        form_.write(resetContent(form_.read(), addresses_));
        standIns_.showToolBanner();
        document_.endFileInUse();
    });
    // The fade runs after the step, outside what the undo history records.
    fadeInWindow(window_, 2);
}

void ResetAndClear::clearInputs()
{
    document_.step(QString::fromUtf8("清空数据"), [this] {
        form_.write(clearedContent(form_.read()));
        standIns_.showAll();
        document_.endFileInUse();
    });
}
