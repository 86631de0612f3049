#pragma once

#include "core/carousel_content.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The window's content as a carousel file (`.pelmora`) keeps it: a UTF-8 JSON object with the
// kind "pelmora-carousel", a format number and one item for each input, named as pelmora-cli's
// options are ("width", "image3", "left-arrow"). The texts are UTF-8, exactly as the fields hold
// them (never through GBK, so an emoji in an address comes back as it was); the choices are
// names: the style "handle", "arrows" or "thumbnails", the shop "taobao" or "tmall", the effect
// "scrollx", "scrolly", "fade", "elastic" or "none" (null when no effect box is checked), the
// handle a number 1 to 9.

// The format this program writes and reads; a file of a higher one is refused as newer.
inline constexpr int carouselFileFormat = 1;
// A larger file is refused before it is read as JSON.
inline constexpr std::size_t carouselFileCapacity = 1024 * 1024;
// The longest text an item may hold, in UTF-16 units: what the window's edit boxes take (their
// maxLength, QLineEdit's 32767, which the form leaves as it is).
inline constexpr std::size_t carouselTextCapacity = 32767;

// Why a file is not opened. Every item of the format must be there; an item this program does not
// know is passed over.
enum class CarouselFileProblem {
    NotOurs,     // no JSON object of the kind "pelmora-carousel"
    Incomplete,  // cut short (the JSON ends early), or an item is missing
    TooLarge,    // more than carouselFileCapacity bytes
    TextTooLong, // a text longer than carouselTextCapacity
    BadValue,    // an item of the wrong type, an unknown name, a handle outside 1 to 9, an item given twice,
                 // a text holding a control character (U+0000 to U+001F)
    NewerFormat, // a format number above carouselFileFormat
};

struct CarouselFileRefusal {
    CarouselFileProblem problem;
    std::string item; // the item concerned ("image3"); empty when the refusal concerns the whole file

    bool operator==(const CarouselFileRefusal&) const = default;
};

// Reads the bytes of a carousel file: its inputs, or why it is refused.
std::variant<CarouselContent, CarouselFileRefusal> readCarouselFile(std::string_view bytes);

// The bytes of the file: indented JSON, the items in a fixed order, ending in a newline.
std::string carouselFileBytes(const CarouselContent& file);

// The names the file gives the choices, which are pelmora-cli's option values too.
std::string_view carouselStyleName(CarouselStyle style);
std::string_view carouselEffectName(CarouselEffect effect);
std::string_view shopKindName(ShopKind kind);

