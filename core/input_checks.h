#pragma once

#include "core/carousel_request.h"
#include "core/gbk_text.h"

#include <optional>

// The checks that the owner's setting 生成前检查尺寸和图片 adds (on unless the owner turned it
// off). They refuse what would give a carousel nobody can see, and tell the owner where to look.

// A plain number: ASCII or full-width digits with at most one point (ASCII or full-width) among
// or after them, and at least one digit ("500", "１９２０", "1.5", ".5", "5."). Nothing else: no
// blank before, after or inside, no sign, no exponent. Gives the number written with ASCII
// characters, or nothing when the text is no plain number.
std::optional<GbkText> plainNumber(const GbkText& text);

// The request's width, height, gap and interval, each written with ASCII characters where it is
// a plain number: the code carries the number a browser reads ("１９２０" in a height is no CSS).
void useAsciiNumbers(CarouselRequest& request);

// Why a text is no plain number, in words a reader cannot mistake (in the window's font "5OO"
// looks like 500): the characters that are no digits, by their places, such as
// "第2、3个字符是字母 O，不是数字 0。". Empty for a plain number.
GbkText whyNoNumber(const GbkText& text);

// The input a refusal is about; a slide's image or link field with its slide number.
enum class CheckedInput { PosterWidth, PosterHeight, ModuleGap, Interval, Image, Link };

struct InputRefusal {
    CheckedInput input;
    GbkText message;
    int slide = 0; // 1 to 6 for Image and Link

    bool operator==(const InputRefusal&) const = default;
};

// The standard refusals of Generate (checkCarouselRequest), each with the field to go to, and
// the half-filled slide's message with a second line naming the slide and what it lacks
// ("第4组：有链接，没有图片地址").
std::optional<InputRefusal> checkCarouselRequestNamed(const CarouselRequest& request);

// In order: the width, height, gap and interval that are empty or no plain number (the message
// quotes the text and says why: whyNoNumber), then a width or height of 0. Gives the first
// refusal, or nothing when all pass.
std::optional<InputRefusal> checkSizesAndNumbers(const CarouselRequest& request);
