#pragma once

#include "core/carousel_request.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class EditBox;
class MainWindowForm;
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
    Q_OBJECT

public:
    StyleChoices(const MainWindowForm& form, PictureLoader& loader, PreviewStandIns& standIns, QString sampleLeftArrow,
                 QString sampleRightArrow, const OwnerSettings& settings);

    void selectHandleStyle();
    // Also puts the sample arrows back (as a fresh start of each field's history: the window
    // keeps the step) and shows them; once the owner keeps their own arrows, the samples go only
    // into an empty arrow field. The arrow button is the window's to connect, as a step of it.
    void selectArrowStyle();
    // Also shows the stand-in pictures in the preview area.
    void selectThumbnailStyle();
    void selectEffect(QCheckBox* box);
    void selectShopKind(QCheckBox* box);
    // The preview shows the picture of the radio button's look, when it is checked.
    void showHandlePreview(QRadioButton* button);
    // Shows the style's set of controls alone, as a whole content written into the window chooses
    // it: the thumbnail style with its stand-ins, the arrow style without writing its samples.
    void showStyle(CarouselStyle style);

signals:
    // Another set of style controls is shown.
    void styleShown();

private:
    void showStyleSets(CarouselStyle style);

    const MainWindowForm& form_;
    // The controls of each style: the handle style's label, radio buttons, handle pictures and
    // preview; the arrow style's labels, address fields and previews; the thumbnail style's hint
    // and thumbnails.
    std::vector<QWidget*> handleSet_;
    std::vector<QWidget*> arrowSet_;
    std::vector<QWidget*> thumbnailSet_;
    PictureLoader& loader_;
    PreviewStandIns& standIns_;
    QString sampleLeftArrow_;
    QString sampleRightArrow_;
    const OwnerSettings& settings_;
};
