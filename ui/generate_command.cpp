#include "ui/generate_command.h"

#include "core/carousel_generators.h"
#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QRadioButton>

GenerateCommand::GenerateCommand(const Controls& controls, Desktop& desktop, TickSource ticks)
    : QObject(controls.generateButton), controls_(controls), desktop_(desktop), randomToken_(std::move(ticks))
{
    connect(controls_.generateButton, &QAbstractButton::clicked, this, [this] { generateCarousel(); });
}

CarouselRequest GenerateCommand::readCarouselRequest() const
{
    const Controls& c = controls_;
    CarouselRequest request;
    request.posterWidthText = toGbk(c.posterWidth->text());
    request.posterHeightText = toGbk(c.posterHeight->text());
    request.moduleGapText = toGbk(c.moduleGap->text());
    request.intervalText = toGbk(c.interval->text());
    // Only the Taobao box is read: unchecked means Tmall.
    request.shopKind = c.taobaoBox->isChecked() ? ShopKind::Taobao : ShopKind::Tmall;
    for (int n = 0; n < slideCapacity; ++n)
        request.slides[n] = {toGbk(c.images[n]->text()), toGbk(c.links[n]->text())};
    request.style = !c.handleMarker->isHidden() ? CarouselStyle::Handle
                    : !c.arrowMarker->isHidden() ? CarouselStyle::Arrows
                                                 : CarouselStyle::Thumbnails;
    // The last checked box wins; with none checked the previous fragment stays.
    request.effect.reset();
    for (std::size_t i = 0; i < c.effectBoxes.size(); ++i)
        if (c.effectBoxes[i]->isChecked())
            request.effect = static_cast<CarouselEffect>(i);
    request.handleIndex = 0;
    for (int k = 0; k < handleLookCount; ++k)
        if (c.handleButtons[k]->isChecked())
            request.handleIndex = k + 1;
    request.leftArrowAddress = toGbk(c.leftArrow->text());
    request.rightArrowAddress = toGbk(c.rightArrow->text());
    return request;
}

std::optional<CarouselRequest> GenerateCommand::acceptedRequest() const
{
    CarouselRequest request = readCarouselRequest();
    if (const std::optional<GbkText> refusal = checkCarouselRequest(request)) {
        desktop_.showMessage(fromGbk(*refusal));
        return std::nullopt;
    }
    return request;
}

void GenerateCommand::generateCarousel()
{
    const std::optional<CarouselRequest> accepted = acceptedRequest();
    if (!accepted)
        return;
    const CarouselRequest& request = *accepted;
    emit inputsAccepted();
    computeLayoutValues(request, layoutValues_);

    // Each marker is tested on its own; the style buttons keep exactly one visible.
    if (!controls_.handleMarker->isHidden())
        writeCarousel(generateHandleCarousel(request, layoutValues_, randomToken_()), messages::handleCarouselDone);
    if (!controls_.arrowMarker->isHidden())
        writeCarousel(generateArrowCarousel(request, layoutValues_, randomToken_()), messages::arrowCarouselDone);
    if (!controls_.thumbnailMarker->isHidden())
        writeCarousel(generateThumbnailCarousel(request, layoutValues_, randomToken_()), messages::thumbnailCarouselDone);
}

void GenerateCommand::writeCarousel(const GbkText& code, std::string_view successMessage)
{
    if (desktop_.setClipboardText(fromGbk(code)))
        desktop_.showMessage(fromUtf8(successMessage));
    else
        desktop_.showMessage(fromUtf8(messages::carouselFailed), fromUtf8(messages::carouselFailedTitle));
}
