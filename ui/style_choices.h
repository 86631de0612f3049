#pragma once

#include "core/carousel_request.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class EditBox;
class OwnerSettings;
class PictureBox;
class PictureLoader;
class PreviewStandIns;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// The choices besides the addresses: the carousel style (three buttons, each showing its own set
// of controls and hiding the others, so exactly one style's marker is visible), the effect and
// the shop kind (check boxes that act as single choices) and the handle look, whose picture the
// preview area shows.
class StyleChoices final : public QObject {
public:
    struct Controls {
        QAbstractButton* handleStyleButton;
        QAbstractButton* arrowStyleButton;
        QAbstractButton* thumbnailStyleButton;
        std::vector<QWidget*> handleSet; // the label, radio buttons, handle pictures and preview
        std::vector<QWidget*> arrowSet;  // the labels, address fields and arrow previews
        std::vector<QWidget*> thumbnailSet;
        EditBox* leftArrow;
        EditBox* rightArrow;
        PictureBox* leftArrowPreview;
        PictureBox* rightArrowPreview;
        std::array<QCheckBox*, 5> effectBoxes;
        QCheckBox* fadeBox; // selects on its click only
        std::array<QCheckBox*, 2> shopBoxes;
        std::array<QRadioButton*, handleLookCount> handleButtons;
        std::array<PictureBox*, handleLookCount> handlePictures;
        PictureBox* handlePreview;
    };

    StyleChoices(const Controls& controls, PictureLoader& loader, PreviewStandIns& standIns, QString sampleLeftArrow,
                 QString sampleRightArrow, const OwnerSettings& settings);

    void selectHandleStyle();
    // Also puts the sample arrows back and shows them; once the owner keeps their own arrows, the
    // samples go only into an empty arrow field.
    void selectArrowStyle();
    // Also shows the stand-in pictures in the preview area.
    void selectThumbnailStyle();
    void selectEffect(QCheckBox* box);
    void selectShopKind(QCheckBox* box);
    // The preview shows the picture of the radio button's look, when it is checked.
    void showHandlePreview(QRadioButton* button);

private:
    void showStyleSets(CarouselStyle style);

    Controls controls_;
    PictureLoader& loader_;
    PreviewStandIns& standIns_;
    QString sampleLeftArrow_;
    QString sampleRightArrow_;
    const OwnerSettings& settings_;
};
