#pragma once

#include "core/carousel_request.h"
#include "core/gbk_text.h"

// The carousel generators. Each assembles the code of its style from the request and the
// layout values, then replaces every occurrence of its placeholder word, in any letter case,
// by `token`. They read nothing else and write nothing.
GbkText generateHandleCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token);
GbkText generateArrowCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token);
GbkText generateThumbnailCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token);

// The generator of the request's style.
GbkText generateCarouselCode(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token);

// Horizontal shift of the arrow and thumbnail styles' frame: half of what the poster is wider
// than the shop column, truncated toward zero.
std::int32_t centringOffset(const CarouselRequest& request);
