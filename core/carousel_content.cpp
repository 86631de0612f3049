/*
 * Turns the window's UTF-8 content into a Generate request with each text converted to GBK and the
 * choices copied unchanged, and counts the bytes of its texts.
 */
#include "core/carousel_content.h"

CarouselRequest carouselRequestOf(const CarouselContent& content)
{
    CarouselRequest request;
    request.posterWidthText = utf8ToGbk(content.width);
    request.posterHeightText = utf8ToGbk(content.height);
    request.moduleGapText = utf8ToGbk(content.gap);
    request.intervalText = utf8ToGbk(content.interval);
    request.shopKind = content.shop;
    // Every slide is copied, even those without an image; the generators decide which ones get
    // written.
    for (int n = 0; n < slideCapacity; ++n)
        request.slides[n] = {utf8ToGbk(content.images[n]), utf8ToGbk(content.links[n])};
    request.style = content.style;
    request.effect = content.effect;
    request.handleIndex = content.handle;
    request.leftArrowAddress = utf8ToGbk(content.leftArrow);
    request.rightArrowAddress = utf8ToGbk(content.rightArrow);
    return request;
}

std::size_t textBytes(const CarouselContent& content)
{
    // Counts the UTF-8 texts, not their GBK forms, and leaves out the choices; a width of "990"
    // and a height of "400" add 6 bytes.
    std::size_t bytes = content.width.size() + content.height.size() + content.gap.size() + content.interval.size() +
                        content.leftArrow.size() + content.rightArrow.size();
    for (int n = 0; n < slideCapacity; ++n)
        bytes += content.images[n].size() + content.links[n].size();
    return bytes;
}
