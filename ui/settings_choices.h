#pragma once

#include <QObject>

class OwnerSettings;
class QCheckBox;

// The check boxes of the settings window: they start as the owner's settings stand, and `keep`
// writes what they show into the settings.
class SettingsChoices final : public QObject {
public:
    struct Controls {
        QObject* window;
        QCheckBox* acceptHttps;
        QCheckBox* checkInputs;
        QCheckBox* keepOwnArrows;
        QCheckBox* improvedCode;
        QCheckBox* restoreLast;
    };

    SettingsChoices(const Controls& controls, OwnerSettings& settings);

    void keep();

private:
    Controls controls_;
    OwnerSettings& settings_;
};
