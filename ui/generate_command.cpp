/*
 * Runs Generate and gives the preview and the export the same checks and code writing. A click
 * calls generateCarousel, which takes acceptedRequest, emits inputsAccepted, writes the code for
 * the request's style into layoutValues_ with the command's own token source, and puts it on the
 * clipboard with a message. With the owner's checkInputs off, acceptedRequest runs only the basic
 * request check. With it on, acceptedRequest runs the named check, rewrites the numeric fields in
 * ASCII, checks sizes and numbers on the re-read request and asks about a missing first picture.
 * goOnConfirmedFor_ remembers the image address the owner last agreed to.
 */
#include "ui/generate_command.h"

#include "core/carousel_generators.h"
#include "core/input_checks.h"
#include "core/messages.h"
#include "ui/content_form.h"
#include "ui/desktop.h"
#include "ui/edit_box.h"
#include "ui/owner_settings.h"
#include "ui/qt_text.h"

#include <QAbstractButton>

GenerateCommand::GenerateCommand(QAbstractButton* generateButton, ContentForm& content, Desktop& desktop, TickSource ticks,
                                 const OwnerSettings& settings, std::function<AddressFields::FirstPicture()> firstPicture)
    : QObject(generateButton), content_(content), desktop_(desktop), settings_(settings),
      firstPicture_(std::move(firstPicture)), randomToken_(std::move(ticks))
{
    // The command is a child of the button, so the connection lives as long as the button does.
    connect(generateButton, &QAbstractButton::clicked, this, [this] { generateCarousel(); });
}

CarouselRequest GenerateCommand::readCarouselRequest() const { return content_.request(); }

std::optional<CarouselRequest> GenerateCommand::acceptedRequest()
{
    CarouselRequest request = readCarouselRequest();
    // Without the owner's checks, only checkCarouselRequest runs; its refusal is shown as text and
    // no field gets the focus.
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
    for (const CheckedInput number : {CheckedInput::PosterWidth, CheckedInput::PosterHeight, CheckedInput::ModuleGap,
                                      CheckedInput::Interval}) {
        EditBox* field = content_.field(number);
        const std::optional<GbkText> ascii = plainNumber(toGbk(field->text()));
        if (ascii && fromGbk(*ascii) != field->text())
            field->write(fromGbk(*ascii));
    }
    // The request is read again because the writes above changed the fields it was built from.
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
    // The refusal names its field by input and slide, so the focus lands on the offending slide's
    // field.
    EditBox* field = content_.field(refusal.input, refusal.slide);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

bool GenerateCommand::goOnWithoutFirstPicture()
{
    using FirstPicture = AddressFields::FirstPicture;
    // Without a first-picture callback the state counts as AsStarted, so the question is never
    // asked.
    const FirstPicture state = firstPicture_ ? firstPicture_() : FirstPicture::AsStarted;
    if (state != FirstPicture::Loading && state != FirstPicture::Failed)
        return true;
    EditBox* field = content_.field(CheckedInput::Image, 1);
    // The consent holds only while the first image field keeps the same text; any other address
    // brings the question back.
    if (goOnConfirmedFor_ == field->text())
        return true;
    QString question = fromUtf8(messages::firstPictureField);
    question += state == FirstPicture::Loading
                    ? fromUtf8(messages::firstPictureLoading)
                    : fromUtf8(messages::firstPictureFailed) + fromUtf8(messages::firstPictureSizeUnknown);
    question += fromUtf8(messages::firstPictureGoOnBefore) + content_.field(CheckedInput::PosterWidth)->text() +
                fromUtf8(messages::firstPictureGoOnBetween) + content_.field(CheckedInput::PosterHeight)->text() +
                fromUtf8(messages::firstPictureGoOnAfter);
    // Only Ok records the address; Cancel sends the owner to the image field with its text
    // selected.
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
    // layout is filled from the request before the code is written, and each call draws exactly
    // one new token.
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
    // The style is the one whose marker control is shown; the style buttons keep exactly one so.
    const std::string_view done = accepted->style == CarouselStyle::Handle   ? messages::handleCarouselDone
                                  : accepted->style == CarouselStyle::Arrows ? messages::arrowCarouselDone
                                                                             : messages::thumbnailCarouselDone;
    writeCarousel(carouselCode(*accepted, layoutValues_, randomToken_), done);
}

void GenerateCommand::writeCarousel(const GbkText& code, std::string_view successMessage)
{
    // When the desktop reports that the clipboard write failed, the failure message with its own
    // title replaces the style's success message.
    if (desktop_.setClipboardText(fromGbk(code)))
        desktop_.showMessage(fromUtf8(successMessage));
    else
        desktop_.showMessage(fromUtf8(messages::carouselFailed), fromUtf8(messages::carouselFailedTitle));
}
