#include "core/fixed_addresses.h"

std::string_view handleAddress(int handleIndex)
{
    if (handleIndex < 1 || handleIndex > handleLookCount)
        return {};
    return handleAddresses[handleIndex - 1];
}

CarouselRequest defaultCarouselRequest()
{
    CarouselRequest request;
    request.posterWidthText = "1920";
    request.posterHeightText = "500";
    request.moduleGapText = "0";
    request.intervalText = "3";
    request.shopKind = ShopKind::Taobao;
    for (int n = 0; n < 3; ++n)
        request.slides[n] = {GbkText(samplePosterAddresses[n]), GbkText(sampleShopAddress)};
    request.style = CarouselStyle::Handle;
    request.effect = CarouselEffect::ScrollX;
    request.handleIndex = 1;
    request.leftArrowAddress = sampleLeftArrowAddress;
    request.rightArrowAddress = sampleRightArrowAddress;
    return request;
}
