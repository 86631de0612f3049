#pragma once

#include "core/carousel_request.h"
#include "core/maker_site.h"

#include <string>
#include <string_view>

// Every fixed address of the program, in one place for the windows and the command line. The
// maker's hosts are those of the site the program was built for.
// All are http:// addresses, so the address checks accept them, and none contains a
// placeholder word of the generators.

inline constexpr std::string_view sampleShopAddress = "http://shop." PELMORA_MAKER_SITE "/";
inline constexpr std::string_view samplePosterAddresses[3] = {
    "http://img." PELMORA_MAKER_SITE "/poster/sample-1.jpg",
    "http://img." PELMORA_MAKER_SITE "/poster/sample-2.jpg",
    "http://img." PELMORA_MAKER_SITE "/poster/sample-3.jpg",
};
inline constexpr std::string_view sampleLeftArrowAddress = "http://img." PELMORA_MAKER_SITE "/arrow/left.png";
inline constexpr std::string_view sampleRightArrowAddress = "http://img." PELMORA_MAKER_SITE "/arrow/right.png";
inline constexpr std::string_view sampleBackgroundAddress = "http://download." PELMORA_MAKER_SITE "/background/sample.jpg";
inline constexpr std::string_view toolBannerAddress = "http://www." PELMORA_MAKER_SITE "/images/tool-banner.jpg";

// Sprite pictures of the nine handle looks, 20 pixels wide, two 20 x 20 looks one above the other.
inline constexpr std::string_view handleAddresses[handleLookCount] = {
    "http://www." PELMORA_MAKER_SITE "/images/handle-1.png", "http://www." PELMORA_MAKER_SITE "/images/handle-2.png",
    "http://www." PELMORA_MAKER_SITE "/images/handle-3.png", "http://www." PELMORA_MAKER_SITE "/images/handle-4.png",
    "http://www." PELMORA_MAKER_SITE "/images/handle-5.png", "http://www." PELMORA_MAKER_SITE "/images/handle-6.png",
    "http://www." PELMORA_MAKER_SITE "/images/handle-7.png", "http://www." PELMORA_MAKER_SITE "/images/handle-8.png",
    "http://www." PELMORA_MAKER_SITE "/images/handle-9.png",
};

// Pages opened in the browser and the announcement page read by the update check.
inline constexpr std::string_view toolsCategoryPageAddress = "http://shop." PELMORA_MAKER_SITE "/category/tools.htm";
inline constexpr std::string_view productPageAddress = "http://shop." PELMORA_MAKER_SITE "/item/carousel-tool.htm";
inline constexpr std::string_view tutorialPageAddress = "http://www." PELMORA_MAKER_SITE "/tutorial/carousel.html";
inline constexpr std::string_view makerWebsiteAddress = "http://www." PELMORA_MAKER_SITE "/";
inline constexpr std::string_view makerShopAddress = "http://shop." PELMORA_MAKER_SITE "/";
inline constexpr std::string_view announcementPageAddress = "http://www." PELMORA_MAKER_SITE "/announcement.html";
inline constexpr std::string_view searchEngineAddress = "http://www.baidu.com";

// The pictures on the maker's host that the generated code and the windows name: the program
// carries a copy of each (see assets/site).
inline constexpr std::string_view makerPictureAddresses[] = {
    handleAddresses[0], handleAddresses[1], handleAddresses[2], handleAddresses[3], handleAddresses[4],
    handleAddresses[5], handleAddresses[6], handleAddresses[7], handleAddresses[8],
    samplePosterAddresses[0], samplePosterAddresses[1], samplePosterAddresses[2],
    sampleLeftArrowAddress, sampleRightArrowAddress, toolBannerAddress, sampleBackgroundAddress,
};

// Where the copy of a picture on the maker's site is kept: the host's first label, then the
// address's path ("www/images/handle-1.png"); empty for an address elsewhere. And back.
std::string makerSitePath(std::string_view address);
std::string makerSiteAddress(std::string_view sitePath);

// The address of handle look 1 to 9; any other number has none.
std::string_view handleAddress(int handleIndex);

// The request the main window holds right after start-up: handle style, ScrollX, Taobao,
// handle 1, the sample slides 1 to 3 and the sample arrows.
CarouselRequest defaultCarouselRequest();
