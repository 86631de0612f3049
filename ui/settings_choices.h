#pragma once

#include "core/owner_choices.h"

#include <QObject>

#include <array>

class OwnerSettings;
class QCheckBox;

// The check boxes of the settings window (one for each row of ownerSettings, in its order): they
// start as the owner's settings stand, `show` sets them to other choices, and `keep` writes what
// they show into the settings.
class SettingsChoices final : public QObject {
public:
    using Boxes = std::array<QCheckBox*, ownerSettings.size()>;

    SettingsChoices(QObject* window, const Boxes& boxes, OwnerSettings& settings);

    OwnerChoices shown() const;
    void show(const OwnerChoices& choices);
    void keep();

private:
    Boxes boxes_;
    OwnerSettings& settings_;
};
