#include "ui/window_content.h"

#include "ui/edit_box.h"
#include "ui/style_choices.h"

#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>

namespace {

QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string utf8(const EditBox* field) { return field->text().toStdString(); }

} // namespace

WindowContent::WindowContent(QObject* parent, const Controls& controls, StyleChoices& styleChoices)
    : QObject(parent), controls_(controls), styleChoices_(styleChoices)
{
}

CarouselFile WindowContent::read() const
{
    const Controls& c = controls_;
    CarouselFile content;
    // As Generate reads them: unchecked Taobao is Tmall, the last checked effect box wins.
    content.shop = c.taobaoBox->isChecked() ? ShopKind::Taobao : ShopKind::Tmall;
    content.width = utf8(c.posterWidth);
    content.height = utf8(c.posterHeight);
    content.gap = utf8(c.moduleGap);
    content.interval = utf8(c.interval);
    for (int n = 0; n < slideCapacity; ++n) {
        content.images[n] = utf8(c.images[n]);
        content.links[n] = utf8(c.links[n]);
    }
    content.style = !c.handleMarker->isHidden() ? CarouselStyle::Handle
                    : !c.arrowMarker->isHidden() ? CarouselStyle::Arrows
                                                 : CarouselStyle::Thumbnails;
    content.effect.reset();
    for (std::size_t i = 0; i < c.effectBoxes.size(); ++i)
        if (c.effectBoxes[i]->isChecked())
            content.effect = static_cast<CarouselEffect>(i);
    content.handle = 1; // the handle buttons are one exclusive group, one of them checked
    for (int k = 0; k < handleLookCount; ++k)
        if (c.handleButtons[k]->isChecked())
            content.handle = k + 1;
    content.leftArrow = utf8(c.leftArrow);
    content.rightArrow = utf8(c.rightArrow);
    return content;
}

void WindowContent::fill(const CarouselFile& content)
{
    const Controls& c = controls_;
    // The style first: the arrow style puts the sample arrows in, which the file's arrows replace
    // below, and the thumbnail style shows the stand-ins that the pictures then replace.
    switch (content.style) {
    case CarouselStyle::Handle: styleChoices_.selectHandleStyle(); break;
    case CarouselStyle::Arrows: styleChoices_.selectArrowStyle(); break;
    case CarouselStyle::Thumbnails: styleChoices_.selectThumbnailStyle(); break;
    }
    styleChoices_.selectShopKind(content.shop == ShopKind::Taobao ? c.taobaoBox : c.tmallBox);
    if (content.effect) {
        styleChoices_.selectEffect(c.effectBoxes[static_cast<std::size_t>(*content.effect)]);
    } else {
        for (QCheckBox* box : c.effectBoxes)
            box->setChecked(false);
    }
    QRadioButton* handle = c.handleButtons[static_cast<std::size_t>(std::clamp(content.handle, 1, handleLookCount) - 1)];
    handle->setChecked(true);
    styleChoices_.showHandlePreview(handle);

    // The texts as Reset writes them: the links, then the images, the size after the first image
    // (so the file's size wins over its picture's, which yields to any later write of the fields).
    for (int n = 0; n < slideCapacity; ++n)
        c.links[n]->write(text(content.links[n]));
    for (int n = 0; n < slideCapacity; ++n)
        c.images[n]->write(text(content.images[n]));
    c.posterHeight->write(text(content.height));
    c.posterWidth->write(text(content.width));
    c.moduleGap->write(text(content.gap));
    c.interval->write(text(content.interval));
    c.leftArrow->write(text(content.leftArrow));
    c.rightArrow->write(text(content.rightArrow));
}
