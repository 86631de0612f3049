#pragma once

#include "core/carousel_request.h"

#include <QObject>
#include <QString>

#include <array>

class EditBox;
class PreviewStandIns;
class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QWidget;
class StyleChoices;
struct WindowAddresses;

// Two commands that rewrite many inputs at once. Reset puts back the start-up state of every
// input it writes (the handle style, the sample slides and arrows, the default size, the first
// effect and handle) and fades the window in; the gap, the interval and the shop kind stay.
// Clear empties every address and the size and keeps every choice. Each text written is a change
// of its field, handled before the next write.
class ResetAndClear final : public QObject {
public:
    struct Controls {
        QWidget* window; // faded in after a reset
        QAbstractButton* resetButton;
        QAbstractButton* clearButton;
        std::array<EditBox*, slideCapacity> images;
        std::array<EditBox*, slideCapacity> links;
        EditBox* posterHeight;
        EditBox* posterWidth;
        EditBox* leftArrow;
        EditBox* rightArrow;
        QCheckBox* firstEffectBox;
        std::array<QCheckBox*, 4> otherEffectBoxes; // in the order they are unchecked
        std::array<QRadioButton*, handleLookCount> handleButtons;
    };

    ResetAndClear(const Controls& controls, const WindowAddresses& addresses, StyleChoices& styleChoices,
                  PreviewStandIns& standIns);

    void resetToDefaults();
    void clearInputs();

private:
    Controls controls_;
    const WindowAddresses& addresses_;
    StyleChoices& styleChoices_;
    PreviewStandIns& standIns_;
};
