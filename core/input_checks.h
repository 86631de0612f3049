#pragma once

#include "core/carousel_request.h"
#include "core/gbk_text.h"

#include <optional>

// The checks of the sizes and numbers that the owner may turn on. They run after the standard
// checks (checkCarouselRequest) and refuse what would give a carousel nobody can see.

// A plain number: ASCII or full-width digits with at most one point (ASCII or full-width) among
// or after them, and at least one digit ("500", "１９２０", "1.5", ".5", "5."). Nothing else: no
// blank before, after or inside, no sign, no exponent. Gives the number written with ASCII
// characters, or nothing when the text is no plain number.
std::optional<GbkText> plainNumber(const GbkText& text);

// The request's width, height, gap and interval, each written with ASCII characters where it is
// a plain number: the code carries the number a browser reads ("１９２０" in a height is no CSS).
void useAsciiNumbers(CarouselRequest& request);

// The input a refusal is about.
enum class CheckedInput { PosterWidth, PosterHeight, ModuleGap, Interval, FirstImage };

// Where the poster size comes from: the window reads it from the first picture (it writes 0 and 0
// when the picture cannot be loaded), the command line takes it as given.
enum class PosterSize { FromFirstPicture, AsGiven };

struct InputRefusal {
    CheckedInput input;
    GbkText message;

    bool operator==(const InputRefusal&) const = default;
};

// In order: the width, height, gap and interval that are no plain number; with the size from the
// first picture, a width and height both of 0 (the picture did not load); a width or height of 0.
// Gives the first refusal, or nothing when all pass.
std::optional<InputRefusal> checkSizesAndNumbers(const CarouselRequest& request, PosterSize size);
