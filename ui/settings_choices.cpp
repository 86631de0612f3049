#include "ui/settings_choices.h"

#include "ui/owner_settings.h"

#include <QCheckBox>

SettingsChoices::SettingsChoices(const Controls& controls, OwnerSettings& settings)
    : QObject(controls.window), controls_(controls), settings_(settings)
{
    const OwnerChoices& choices = settings_.choices();
    controls_.acceptHttps->setChecked(choices.acceptHttps);
    controls_.checkInputs->setChecked(choices.checkInputs);
    controls_.keepOwnArrows->setChecked(choices.keepOwnArrows);
    controls_.improvedCode->setChecked(choices.improvedCode);
    controls_.restoreLast->setChecked(choices.restoreLast);
}

void SettingsChoices::keep()
{
    settings_.setChoices({.acceptHttps = controls_.acceptHttps->isChecked(),
                          .checkInputs = controls_.checkInputs->isChecked(),
                          .keepOwnArrows = controls_.keepOwnArrows->isChecked(),
                          .improvedCode = controls_.improvedCode->isChecked(),
                          .restoreLast = controls_.restoreLast->isChecked()});
}
