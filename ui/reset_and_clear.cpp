#include "ui/reset_and_clear.h"

#include "look/fade_in_window.h"
#include "ui/edit_box.h"
#include "ui/preview_stand_ins.h"
#include "ui/style_choices.h"
#include "ui/window_addresses.h"

#include <QCheckBox>
#include <QRadioButton>

ResetAndClear::ResetAndClear(const Controls& controls, const WindowAddresses& addresses, StyleChoices& styleChoices,
                             PreviewStandIns& standIns)
    : QObject(controls.resetButton), controls_(controls), addresses_(addresses), styleChoices_(styleChoices),
      standIns_(standIns)
{
    connect(controls_.resetButton, &QAbstractButton::clicked, this, [this] { resetToDefaults(); });
    connect(controls_.clearButton, &QAbstractButton::clicked, this, [this] { clearInputs(); });
}

void ResetAndClear::resetToDefaults()
{
    const Controls& c = controls_;
    styleChoices_.selectHandleStyle();
    for (int n = 0; n < slideCapacity; ++n)
        c.links[n]->write(n < 3 ? addresses_.sampleShop : QString());
    for (int n = 0; n < slideCapacity; ++n)
        c.images[n]->write(n < 3 ? addresses_.samplePosters[n] : QString());
    // After the first image, whose change handling takes the size from its picture.
    c.posterHeight->write(QStringLiteral("500"));
    c.posterWidth->write(QStringLiteral("1920"));
    c.leftArrow->write(addresses_.sampleLeftArrow);
    c.rightArrow->write(addresses_.sampleRightArrow);
    standIns_.showToolBanner();
    c.firstEffectBox->setChecked(true);
    for (QCheckBox* box : c.otherEffectBoxes)
        box->setChecked(false);
    c.handleButtons[0]->setChecked(true);
    for (int k = 1; k < handleLookCount; ++k)
        c.handleButtons[k]->setChecked(false);
    // The handle preview follows the handle that is checked again.
    styleChoices_.showHandlePreview(c.handleButtons[0]);
    fadeInWindow(c.window, 2);
}

void ResetAndClear::clearInputs()
{
    const Controls& c = controls_;
    for (EditBox* field : c.links)
        field->write(QString());
    for (EditBox* field : c.images)
        field->write(QString());
    c.posterHeight->write(QString());
    c.posterWidth->write(QString());
    c.leftArrow->write(QString());
    c.rightArrow->write(QString());
    standIns_.showAll();
}
