#include "ui/generate_command.h"

#include "core/carousel_generators.h"
#include "core/input_checks.h"
#include "core/messages.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/owner_settings.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QRadioButton>

GenerateCommand::GenerateCommand(const Controls& controls, Desktop& desktop, TickSource ticks,
                                 const OwnerSettings& settings, std::function<AddressFields::FirstPicture()> firstPicture)
    : QObject(controls.generateButton), controls_(controls), desktop_(desktop), settings_(settings),
      firstPicture_(std::move(firstPicture)), randomToken_(std::move(ticks))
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

std::optional<CarouselRequest> GenerateCommand::acceptedRequest()
{
    const Controls& c = controls_;
    CarouselRequest request = readCarouselRequest();
    if (!settings_.choices().checkInputs) {
        if (const std::optional<GbkText> refusal = checkCarouselRequest(request)) {
            desktop_.showMessage(fromGbk(*refusal));
            return std::nullopt;
        }
        return request;
    }

    if (const std::optional<InputRefusal> refusal = checkCarouselRequestNamed(request)) {
        refuse(*refusal);
        return std::nullopt;
    }
    // The owner sees the number that goes into the code.
    for (EditBox* field : {c.posterWidth, c.posterHeight, c.moduleGap, c.interval}) {
        const std::optional<GbkText> ascii = plainNumber(toGbk(field->text()));
        if (ascii && fromGbk(*ascii) != field->text())
            field->write(fromGbk(*ascii));
    }
    request = readCarouselRequest();
    if (const std::optional<InputRefusal> refusal = checkSizesAndNumbers(request)) {
        refuse(*refusal);
        return std::nullopt;
    }
    if (!goOnWithoutFirstPicture())
        return std::nullopt;
    return request;
}

void GenerateCommand::refuse(const InputRefusal& refusal) const
{
    desktop_.showMessage(fromGbk(refusal.message));
    const Controls& c = controls_;
    EditBox* field = refusal.input == CheckedInput::PosterWidth    ? c.posterWidth
                     : refusal.input == CheckedInput::PosterHeight ? c.posterHeight
                     : refusal.input == CheckedInput::ModuleGap    ? c.moduleGap
                     : refusal.input == CheckedInput::Interval     ? c.interval
                     : refusal.input == CheckedInput::Image        ? c.images[refusal.slide - 1]
                                                                   : c.links[refusal.slide - 1];
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

bool GenerateCommand::goOnWithoutFirstPicture()
{
    using FirstPicture = AddressFields::FirstPicture;
    const FirstPicture state = firstPicture_ ? firstPicture_() : FirstPicture::AsStarted;
    if (state != FirstPicture::Loading && state != FirstPicture::Failed)
        return true;
    EditBox* field = controls_.images[0];
    if (goOnConfirmedFor_ == field->text())
        return true;
    QString question = fromUtf8(messages::firstPictureField);
    question += state == FirstPicture::Loading
                    ? fromUtf8(messages::firstPictureLoading)
                    : fromUtf8(messages::firstPictureFailed) + fromUtf8(messages::firstPictureSizeUnknown);
    question += fromUtf8(messages::firstPictureGoOnBefore) + controls_.posterWidth->text() +
                fromUtf8(messages::firstPictureGoOnBetween) + controls_.posterHeight->text() +
                fromUtf8(messages::firstPictureGoOnAfter);
    if (desktop_.showMessage(question, {}, Desktop::Buttons::OkCancel) == Desktop::Answer::Ok) {
        goOnConfirmedFor_ = field->text();
        return true;
    }
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    return false;
}

GbkText GenerateCommand::carouselCode(const CarouselRequest& request, LayoutValues& layout, RandomToken& token) const
{
    computeLayoutValues(request, layout);
    return generateCarouselCode(request, layout, token(), codeOptions());
}

CodeOptions GenerateCommand::codeOptions() const { return {.improved = settings_.choices().improvedCode}; }

void GenerateCommand::generateCarousel()
{
    const std::optional<CarouselRequest> accepted = acceptedRequest();
    if (!accepted)
        return;
    emit inputsAccepted();

    // Each marker is tested on its own; the style buttons keep exactly one visible.
    const struct {
        QWidget* marker;
        CarouselStyle style;
        std::string_view done;
    } styles[] = {{controls_.handleMarker, CarouselStyle::Handle, messages::handleCarouselDone},
                  {controls_.arrowMarker, CarouselStyle::Arrows, messages::arrowCarouselDone},
                  {controls_.thumbnailMarker, CarouselStyle::Thumbnails, messages::thumbnailCarouselDone}};
    for (const auto& [marker, style, done] : styles) {
        if (marker->isHidden())
            continue;
        CarouselRequest request = *accepted;
        request.style = style;
        writeCarousel(carouselCode(request, layoutValues_, randomToken_), done);
    }
}

void GenerateCommand::writeCarousel(const GbkText& code, std::string_view successMessage)
{
    if (desktop_.setClipboardText(fromGbk(code)))
        desktop_.showMessage(fromUtf8(successMessage));
    else
        desktop_.showMessage(fromUtf8(messages::carouselFailed), fromUtf8(messages::carouselFailedTitle));
}
