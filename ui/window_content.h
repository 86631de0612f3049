#pragma once

#include "core/carousel_file.h"

#include <QObject>

#include <array>

class EditBox;
class QCheckBox;
class QRadioButton;
class QWidget;
class StyleChoices;

// Every input of the window as a carousel file holds it: read from the controls as they stand,
// and written into them as the owner would enter them. A fill chooses the style, the shop, the
// effect and the handle as their buttons do, then writes each text as a paste would: each field
// keeps its undo history and runs its change handling (checks, previews, the poster size).
class WindowContent final : public QObject {
public:
    struct Controls {
        EditBox* posterWidth;
        EditBox* posterHeight;
        EditBox* moduleGap;
        EditBox* interval;
        QCheckBox* taobaoBox;
        QCheckBox* tmallBox;
        std::array<EditBox*, slideCapacity> images;
        std::array<EditBox*, slideCapacity> links;
        QWidget* handleMarker; // the style is that of the marker shown
        QWidget* arrowMarker;
        std::array<QCheckBox*, 5> effectBoxes; // in the order Generate tests them
        std::array<QRadioButton*, handleLookCount> handleButtons;
        EditBox* leftArrow;
        EditBox* rightArrow;
    };

    WindowContent(QObject* parent, const Controls& controls, StyleChoices& styleChoices);

    CarouselFile read() const;
    void fill(const CarouselFile& content);

private:
    Controls controls_;
    StyleChoices& styleChoices_;
};
