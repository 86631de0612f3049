#pragma once

#include "core/carousel_request.h"

#include <string>
#include <vector>

// A request of three slides: 1920 x 500, gap 0, interval 3, ScrollX, Taobao, handle 1,
// slides 1 to 3 filled with the addresses below, slides 4 to 6 empty.
inline CarouselRequest threeSlideRequest(CarouselStyle style)
{
    CarouselRequest request;
    request.style = style;
    request.posterWidthText = "1920";
    request.posterHeightText = "500";
    request.moduleGapText = "0";
    request.intervalText = "3";
    request.shopKind = ShopKind::Taobao;
    request.effect = CarouselEffect::ScrollX;
    request.handleIndex = 1;
    request.slides[0] = {"http://img.test/i1.jpg", "http://shop.test/k1"};
    request.slides[1] = {"http://img.test/i2.jpg", "http://shop.test/k2"};
    request.slides[2] = {"http://img.test/i3.jpg", "http://shop.test/k3"};
    request.leftArrowAddress = "http://img.test/left.png";
    request.rightArrowAddress = "http://img.test/right.png";
    return request;
}

// Fills slides so that exactly those numbered in `filled` (1 to 6) carry addresses.
inline void fillSlides(CarouselRequest& request, const std::vector<int>& filled)
{
    for (SlideEntry& slide : request.slides)
        slide = {};
    for (const int n : filled)
        request.slides[n - 1] = {"http://img.test/i" + std::to_string(n) + ".jpg",
                                 "http://shop.test/k" + std::to_string(n)};
}
