#include "ui/style_choices.h"

#include "ui/edit_box.h"
#include "ui/mouse_events.h"
#include "ui/owner_settings.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/preview_stand_ins.h"

#include <QCheckBox>
#include <QRadioButton>

StyleChoices::StyleChoices(const Controls& controls, PictureLoader& loader, PreviewStandIns& standIns,
                           QString sampleLeftArrow, QString sampleRightArrow, const OwnerSettings& settings)
    : QObject(controls.handleStyleButton), controls_(controls), loader_(loader), standIns_(standIns),
      sampleLeftArrow_(std::move(sampleLeftArrow)), sampleRightArrow_(std::move(sampleRightArrow)), settings_(settings)
{
    const Controls& c = controls_;
    connect(c.handleStyleButton, &QAbstractButton::clicked, this, [this] { selectHandleStyle(); });
    connect(c.arrowStyleButton, &QAbstractButton::clicked, this, [this] { selectArrowStyle(); });
    connect(c.thumbnailStyleButton, &QAbstractButton::clicked, this, [this] { selectThumbnailStyle(); });

    // An effect box selects on its click and on the release of the left button (the fade box on
    // its click only); a shop box also on a double click. Every run ends in the same state.
    for (QCheckBox* box : c.effectBoxes) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectEffect(box); });
        if (box != c.fadeBox)
            onLeftButtonReleased(box, [this, box] { selectEffect(box); });
    }
    for (QCheckBox* box : c.shopBoxes) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectShopKind(box); });
        onLeftButtonReleased(box, [this, box] { selectShopKind(box); });
        onDoubleClicked(box, [this, box] { selectShopKind(box); });
    }
    for (QRadioButton* radio : c.handleButtons) {
        connect(radio, &QRadioButton::clicked, this, [this, radio] { showHandlePreview(radio); });
        onLeftButtonReleased(radio, [this, radio] { showHandlePreview(radio); });
    }
}

void StyleChoices::showStyleSets(CarouselStyle style)
{
    for (QWidget* control : controls_.handleSet)
        control->setVisible(style == CarouselStyle::Handle);
    for (QWidget* control : controls_.arrowSet)
        control->setVisible(style == CarouselStyle::Arrows);
    for (QWidget* control : controls_.thumbnailSet)
        control->setVisible(style == CarouselStyle::Thumbnails);
}

void StyleChoices::selectHandleStyle() { showStyleSets(CarouselStyle::Handle); }

void StyleChoices::selectArrowStyle()
{
    showStyleSets(CarouselStyle::Arrows);
    // The sample arrows replace whatever was typed, unless the owner keeps their own; each write
    // runs the field's change handling.
    const bool keepOwn = settings_.choices().keepOwnArrows;
    if (!keepOwn || controls_.leftArrow->text().isEmpty())
        controls_.leftArrow->write(sampleLeftArrow_);
    if (!keepOwn || controls_.rightArrow->text().isEmpty())
        controls_.rightArrow->write(sampleRightArrow_);
    loader_.loadPreview(controls_.leftArrow, controls_.leftArrow->text(), QStringLiteral("zuo.gif"),
                        {controls_.leftArrowPreview});
    loader_.loadPreview(controls_.rightArrow, controls_.rightArrow->text(), QStringLiteral("you.gif"),
                        {controls_.rightArrowPreview});
}

void StyleChoices::selectThumbnailStyle()
{
    showStyleSets(CarouselStyle::Thumbnails);
    standIns_.showAll();
}

void StyleChoices::selectEffect(QCheckBox* box)
{
    // Whatever the box's own toggling did, it ends checked: an effect is replaced, never cleared.
    for (QCheckBox* other : controls_.effectBoxes)
        other->setChecked(other == box);
}

void StyleChoices::selectShopKind(QCheckBox* box)
{
    for (QCheckBox* other : controls_.shopBoxes)
        other->setChecked(other == box);
}

void StyleChoices::showHandlePreview(QRadioButton* button)
{
    if (!button->isChecked())
        return;
    for (int k = 0; k < handleLookCount; ++k)
        if (controls_.handleButtons[k] == button)
            controls_.handlePreview->setPicture(controls_.handlePictures[k]->picture());
}
