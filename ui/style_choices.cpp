/*
 * Wires the form's style buttons, effect boxes, shop boxes and handle radio buttons to methods
 * that keep these choices consistent. The constructor collects each style's controls into one of
 * three sets. Showing a style makes its set visible, hides the other two and emits styleShown.
 * Effect and shop boxes act as single choices because the chosen box is checked and every other
 * one unchecked. A handle radio button copies its picture into the preview. The arrow style also
 * writes the sample arrow addresses and loads their previews through the picture loader.
 */
#include "ui/style_choices.h"

#include "ui/edit_box.h"
#include "ui/main_window_form.h"
#include "ui/mouse_events.h"
#include "ui/owner_settings.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/preview_stand_ins.h"

#include <QCheckBox>
#include <QRadioButton>

StyleChoices::StyleChoices(const MainWindowForm& form, PictureLoader& loader, PreviewStandIns& standIns,
                           QString sampleLeftArrow, QString sampleRightArrow, const OwnerSettings& settings)
    : QObject(form.按钮_控制柄样式), form_(form), loader_(loader), standIns_(standIns),
      sampleLeftArrow_(std::move(sampleLeftArrow)), sampleRightArrow_(std::move(sampleRightArrow)), settings_(settings)
{
    const MainWindowForm& f = form_;
    handleSet_ = {f.标签_控制柄样式, f.图片框_控制柄预览};
    // Each handle look adds its radio button and its picture, so the set holds 2 + 2 ×
    // handleLookCount controls.
    for (int k = 0; k < handleLookCount; ++k)
        handleSet_.insert(handleSet_.end(), {f.单选框_控制柄[k], f.控制柄图片[k]});
    arrowSet_ = {f.标签_左箭头, f.标签_右箭头, f.编辑框_左箭头, f.编辑框_右箭头, f.图片框_左箭头, f.图片框_右箭头};
    thumbnailSet_ = {f.标签_缩略图样式, f.图片框_缩略图[0], f.图片框_缩略图[1], f.图片框_缩略图[2]};

    connect(f.按钮_控制柄样式, &QAbstractButton::clicked, this, [this] { selectHandleStyle(); });
    connect(f.按钮_缩略图样式, &QAbstractButton::clicked, this, [this] { selectThumbnailStyle(); });

    // An effect box selects on its click and on the release of the left button (the fade box on
    // its click only); a shop box also on a double click. Every run ends in the same state.
    for (QCheckBox* box : f.effectBoxes()) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectEffect(box); });
        // The fade box is not connected to the release, so only its click selects it.
        if (box != f.选择框1_渐变)
            onLeftButtonReleased(box, [this, box] { selectEffect(box); });
    }
    for (QCheckBox* box : {f.选择框1_淘宝店铺, f.选择框1_天猫店铺}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectShopKind(box); });
        onLeftButtonReleased(box, [this, box] { selectShopKind(box); });
        // The handler only sets the check states, so running it two or three times for one gesture
        // leaves the same result.
        onDoubleClicked(box, [this, box] { selectShopKind(box); });
    }
    for (QRadioButton* radio : f.单选框_控制柄) {
        connect(radio, &QRadioButton::clicked, this, [this, radio] { showHandlePreview(radio); });
        onLeftButtonReleased(radio, [this, radio] { showHandlePreview(radio); });
    }
}

void StyleChoices::showStyleSets(CarouselStyle style)
{
    for (QWidget* control : handleSet_)
        control->setVisible(style == CarouselStyle::Handle);
    for (QWidget* control : arrowSet_)
        control->setVisible(style == CarouselStyle::Arrows);
    for (QWidget* control : thumbnailSet_)
        control->setVisible(style == CarouselStyle::Thumbnails);
    emit styleShown();
}

void StyleChoices::showStyle(CarouselStyle style)
{
    if (style == CarouselStyle::Thumbnails)
        selectThumbnailStyle();
    else
        showStyleSets(style);
}

void StyleChoices::selectHandleStyle() { showStyleSets(CarouselStyle::Handle); }

void StyleChoices::selectArrowStyle()
{
    showStyleSets(CarouselStyle::Arrows);
    // The sample arrows replace whatever was typed, unless the owner keeps their own; each write
    // runs the field's change handling.
    const bool keepOwn = settings_.choices().keepOwnArrows;
    // When keepOwn is set, only an empty field takes the sample. For example, if the left field is
    // empty and the right one is typed, only the left field is replaced.
    if (!keepOwn || form_.编辑框_左箭头->text().isEmpty())
        form_.编辑框_左箭头->replace(sampleLeftArrow_);
    if (!keepOwn || form_.编辑框_右箭头->text().isEmpty())
        form_.编辑框_右箭头->replace(sampleRightArrow_);
    // Each preview loads from the field's text as it stands after any replacement.
    loader_.loadPreview(form_.编辑框_左箭头, form_.编辑框_左箭头->text(), QStringLiteral("zuo.gif"),
                        {form_.图片框_左箭头});
    loader_.loadPreview(form_.编辑框_右箭头, form_.编辑框_右箭头->text(), QStringLiteral("you.gif"),
                        {form_.图片框_右箭头});
}

void StyleChoices::selectThumbnailStyle()
{
    showStyleSets(CarouselStyle::Thumbnails);
    standIns_.showAll();
}

void StyleChoices::selectEffect(QCheckBox* box)
{
    // Whatever the box's own toggling did, it ends checked: an effect is replaced, never cleared.
    for (QCheckBox* other : form_.effectBoxes())
        other->setChecked(other == box);
}

void StyleChoices::selectShopKind(QCheckBox* box)
{
    for (QCheckBox* other : {form_.选择框1_淘宝店铺, form_.选择框1_天猫店铺})
        other->setChecked(other == box);
}

void StyleChoices::showHandlePreview(QRadioButton* button)
{
    // A click or release that leaves the button unchecked changes nothing.
    if (!button->isChecked())
        return;
    // The button's index is found by comparing pointers. A button not in 单选框_控制柄 leaves the
    // preview as it was.
    for (int k = 0; k < handleLookCount; ++k)
        if (form_.单选框_控制柄[k] == button)
            form_.图片框_控制柄预览->setPicture(form_.控制柄图片[k]->picture());
}
