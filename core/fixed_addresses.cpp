/*
 * Holds the lookups over the fixed addresses: the handle sprite by number, the request shown at
 * start-up, and the mapping between an address on the maker's site and the path of its local copy.
 */
#include "core/fixed_addresses.h"

std::string_view handleAddress(int handleIndex)
{
    // For example, 1 reads entry 0, and 0 or 10 gives an empty view.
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
    // Only slides 1 to 3 get the samples. Slides 4 to 6 stay wholly empty, so they pass the
    // half-filled check.
    for (int n = 0; n < 3; ++n)
        request.slides[n] = {GbkText(samplePosterAddresses[n]), GbkText(sampleShopAddress)};
    request.style = CarouselStyle::Handle;
    request.effect = CarouselEffect::ScrollX;
    request.handleIndex = 1;
    request.leftArrowAddress = sampleLeftArrowAddress;
    request.rightArrowAddress = sampleRightArrowAddress;
    return request;
}

std::string makerSitePath(std::string_view address)
{
    constexpr std::string_view scheme = "http://";
    const std::string_view site = PELMORA_MAKER_SITE;
    if (!address.starts_with(scheme))
        return {};
    address.remove_prefix(scheme.size());
    const std::size_t dot = address.find('.');
    const std::size_t slash = address.find('/');
    if (dot == std::string_view::npos || slash == std::string_view::npos || dot > slash ||
        address.substr(dot + 1, slash - dot - 1) != site || slash + 1 == address.size())
        return {};
    return std::string(address.substr(0, dot)) + std::string(address.substr(slash));
}

std::string makerSiteAddress(std::string_view sitePath)
{
    const std::size_t slash = sitePath.find('/');
    // A leading slash means there is no host label to rebuild.
    if (slash == std::string_view::npos || slash == 0)
        return {};
    return "http://" + std::string(sitePath.substr(0, slash)) + "." PELMORA_MAKER_SITE + std::string(sitePath.substr(slash));
}
