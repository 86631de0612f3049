#pragma once

#include "core/carousel_request.h"

#include <array>
#include <optional>
#include <string>

// Every input of the main window as one value: what a carousel file holds, what the window's
// content is read into and written from, and what a Generate command's request is made of. The
// texts are UTF-8, exactly as the fields hold them; the choices as the window makes them.
struct CarouselContent {
    ShopKind shop = ShopKind::Taobao;
    std::string width;
    std::string height;
    std::string gap;
    std::string interval;
    std::array<std::string, slideCapacity> images;
    std::array<std::string, slideCapacity> links;
    CarouselStyle style = CarouselStyle::Handle;
    std::optional<CarouselEffect> effect = CarouselEffect::ScrollX;
    int handle = 1;
    std::string leftArrow;
    std::string rightArrow;

    bool operator==(const CarouselContent&) const = default;
};

// The request of a Generate command on the content: its texts as GBK (a character GBK lacks
// percent-encoded, see utf8ToGbk).
CarouselRequest carouselRequestOf(const CarouselContent& content);

// How many bytes the content's texts take: what keeping a copy of it costs.
std::size_t textBytes(const CarouselContent& content);
