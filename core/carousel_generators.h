#pragma once

#include "core/carousel_request.h"
#include "core/gbk_text.h"

// How the code is written beyond its standard text; the default options give the standard code.
struct CodeOptions {
    // The improved code: the arrow pop-up of the arrow and thumbnail styles opens while the
    // pointer is over the poster ('triggerType':'mouse'; without it the pop-up opens on a click,
    // which in a shop also follows the poster's link), and with the effect "none" the slides after
    // the first start hidden (the effect shows the slide it goes to and hides the one it leaves,
    // so a slide left shown would come up whenever a jump passes it in the first round).
    bool improved = false;
};

// The carousel generators. Each assembles the code of its style from the request and the
// layout values, then replaces every occurrence of its placeholder word, in any letter case,
// by `token`. They read nothing else and write nothing.
GbkText generateHandleCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                               CodeOptions options = {});
GbkText generateArrowCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                              CodeOptions options = {});
GbkText generateThumbnailCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                                  CodeOptions options = {});

// The generator of the request's style.
GbkText generateCarouselCode(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                             CodeOptions options = {});

// Horizontal shift of the arrow and thumbnail styles' frame: half of what the poster is wider
// than the shop column, truncated toward zero.
std::int32_t centringOffset(const CarouselRequest& request);
