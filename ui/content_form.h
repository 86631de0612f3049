#pragma once

#include "core/carousel_content.h"
#include "core/input_checks.h"

#include <QObject>

class EditBox;
class MainWindowForm;
class StyleChoices;

// The window's content, every input of it, as one value (CarouselContent): read from the form's
// controls as they stand, and written into them as a step of the whole window. The style is that
// of the marker control shown; the shop is the Taobao box (unchecked is Tmall); the effect the
// last checked effect box, none when none is.
class ContentForm final : public QObject {
    Q_OBJECT

public:
    ContentForm(QObject* parent, const MainWindowForm& form, StyleChoices& styleChoices);

    CarouselContent read() const;
    // The request a Generate command reads, as GBK.
    CarouselRequest request() const { return carouselRequestOf(read()); }

    // Puts a whole content into the window: the style, the shop, the effect and the handle as
    // their buttons choose them, then each text (links, images, the size after the first image so
    // that the content's size wins over its picture's, the gap, the interval, the arrows) as the
    // fresh start of its field's history, each running its field's change handling. The address
    // checks take the texts as they are (the caller has shown what they would say, once).
    void write(const CarouselContent& content);
    // True while write() puts a content in.
    bool isWriting() const { return writing_; }

    // The field a refusal names, to give it the focus.
    EditBox* field(CheckedInput input, int slide = 0) const;

signals:
    // An input changed: typed, written or chosen. Raised once for a whole write.
    void changed();

private:
    const MainWindowForm& form_;
    StyleChoices& styleChoices_;
    bool writing_ = false;
};
