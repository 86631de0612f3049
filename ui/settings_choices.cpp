/*
 * Pairs each row of ownerSettings with the check box at the same index, reading and writing the
 * row's field through its member pointer.
 */
#include "ui/settings_choices.h"

#include "ui/owner_settings.h"

#include <QCheckBox>

SettingsChoices::SettingsChoices(QObject* window, const Boxes& boxes, OwnerSettings& settings)
    : QObject(window), boxes_(boxes), settings_(settings)
{
    show(settings_.choices());
}

OwnerChoices SettingsChoices::shown() const
{
    OwnerChoices choices;
    for (std::size_t i = 0; i < ownerSettings.size(); ++i)
        choices.*ownerSettings[i].member = boxes_[i]->isChecked();
    return choices;
}

void SettingsChoices::show(const OwnerChoices& choices)
{
    for (std::size_t i = 0; i < ownerSettings.size(); ++i)
        boxes_[i]->setChecked(choices.*ownerSettings[i].member);
}

// Whatever the boxes show, presets included, is written at once.
void SettingsChoices::keep() { settings_.setChoices(shown()); }
