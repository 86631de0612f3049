#pragma once

#include "core/carousel_request.h"
#include "core/gbk_text.h"

// How the code is written beyond its standard text; the default options give the standard code,
// the 2013 program's byte for byte.
struct CodeOptions {
    // The improved code, which works in the shop's widget library as the owner means it to:
    // - the arrow pop-up of the arrow and thumbnail styles opens while the pointer is over the
    //   poster ('triggerType':'mouse'); with the standard click trigger the pop-up takes the click
    //   on the poster (it stops the event and its default), so the poster's link never opens and
    //   the arrows wait for that click;
    // - the thumbnails of the lower bar have a frame of another colour, so that the current
    //   slide's thumbnail, whose copy in the bar above the widget hides, stands out;
    // - a poster narrower than the shop column plus the arrows' room keeps its arrows on it: the
    //   arrow strip is no wider than the poster and the arrows sit inside its ends;
    // - the arrow style gives the widget an empty, hidden navigation element, so the widget puts
    //   its own numbered triggers there, out of sight, instead of onto the page;
    // - with the effect "none" the slides after the first start hidden (the effect shows the slide
    //   it goes to and hides the one it leaves, so a slide left shown would come up whenever a
    //   jump passes it in the first round).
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
