/*
 * Turns the typed inputs of one Generate command into the values the generators read.
 * checkCarouselRequest is meant to pass before computeLayoutValues runs, and computeLayoutValues
 * overwrites the shared layout record in place.
 */
#include "core/carousel_request.h"

#include "core/attribute_text.h"
#include "core/messages.h"
#include "core/numbers.h"

std::string_view effectFragmentOf(CarouselEffect effect)
{
    switch (effect) {
    case CarouselEffect::ScrollX:
        return "'effect':'scrollx','easing':'easeOutStrong','interval':'";
    case CarouselEffect::ScrollY:
        return "'effect':'scrolly','easing':'easeOutStrong','interval':'";
    case CarouselEffect::Fade:
        return "'effect':'fade','easing':'easeOutStrong','interval':'";
    case CarouselEffect::Elastic:
        return "'effect':'scrollx','easing':'elasticBoth','interval':'";
    case CarouselEffect::None:
        return "'effect':'none','easing':'easeOutStrong','interval':'";
    }
    // Reached only for a value outside the five listed effects, and it gives an empty fragment.
    return {};
}

GbkText shopWidthText(ShopKind kind) { return kind == ShopKind::Taobao ? "950" : "990"; }

std::optional<GbkText> checkCarouselRequest(const CarouselRequest& request)
{
    for (const SlideEntry& slide : request.slides)
        if (slide.isHalfFilled())
            return utf8ToGbk(messages::halfFilledSlide);
    if (request.posterHeightText.empty())
        return utf8ToGbk(messages::missingPosterHeight);
    if (request.slides[0].isEmpty())
        return utf8ToGbk(messages::emptyFirstSlide);
    return std::nullopt;
}

void computeLayoutValues(const CarouselRequest& request, LayoutValues& values)
{
    values.posterWidth = truncateToInt32(textToNumber(request.posterWidthText));
    // For example, a width of "1920" gives the posterWidth 1920 and the half width "960".
    values.halfWidthText = numberToText(static_cast<double>(values.posterWidth) / 2.0);
    values.heightText = attributeText(request.posterHeightText);
    // For example, a height of "500" with a gap of "0" gives 500 - 21 + 0 = 479.
    values.frameHeightText =
        numberToText((textToNumber(request.posterHeightText) - 21.0) + textToNumber(request.moduleGapText));
    if (request.effect)
        values.effectFragment = GbkText(effectFragmentOf(*request.effect)) + attributeText(request.intervalText);
}
