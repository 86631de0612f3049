#pragma once

#include "core/carousel_generators.h"
#include "core/carousel_request.h"
#include "core/input_checks.h"
#include "core/random_token.h"
#include "ui/address_fields.h"

#include <QObject>

#include <array>
#include <functional>
#include <string_view>

class ContentForm;
class Desktop;
class OwnerSettings;
class QAbstractButton;

// The Generate command: reads the request from the window's content, refuses a half-filled slide,
// a missing height or an empty first slide, says that the inputs passed (the usage counter runs
// then), derives the layout values and writes the code of the style whose marker control is
// visible to the clipboard. The owner's settings may add the checks of the sizes and numbers and
// ask for the improved code.
class GenerateCommand final : public QObject {
    Q_OBJECT

public:
    GenerateCommand(QAbstractButton* generateButton, ContentForm& content, Desktop& desktop, TickSource ticks,
                    const OwnerSettings& settings, std::function<AddressFields::FirstPicture()> firstPicture);

    void generateCarousel();
    CarouselRequest readCarouselRequest() const;
    // The request the window holds now when it passes Generate's checks; otherwise the refusal is
    // shown and nothing is given. The preview and the export ask the same. With the owner's checks
    // of the sizes and numbers on, a refused field gets the focus with its text selected (a
    // half-filled slide's message names the slide); a number written with full-width digits is
    // first written again with ASCII ones, in its field; and when the first picture did not load,
    // the owner is asked whether to go on with the sizes in the fields (once for that address).
    std::optional<CarouselRequest> acceptedRequest();
    // The code of the request's style as the owner's settings have it written, with `layout`
    // derived from the request first (as Generate derives its own) and the next token of `token`.
    // Generate, the preview and the export all write their code here.
    GbkText carouselCode(const CarouselRequest& request, LayoutValues& layout, RandomToken& token) const;
    // The options carouselCode writes with now.
    CodeOptions codeOptions() const;
    const LayoutValues& layoutValues() const { return layoutValues_; }

signals:
    // The inputs passed the checks; the code is written next.
    void inputsAccepted();

private:
    void writeCarousel(const GbkText& code, std::string_view successMessage);
    void refuse(const InputRefusal& refusal) const;
    // Whether to go on with sizes that no picture gave; true without a question when the first
    // picture loaded or the owner already said so for its address.
    bool goOnWithoutFirstPicture();

    ContentForm& content_;
    Desktop& desktop_;
    const OwnerSettings& settings_;
    std::function<AddressFields::FirstPicture()> firstPicture_;
    QString goOnConfirmedFor_; // the first image address the owner agreed to go on without
    RandomToken randomToken_;
    LayoutValues layoutValues_;
};
