#pragma once

#include "core/carousel_request.h"

#include <string_view>

// Every fixed address of the program, in one place for the windows and the command line.
// All are http:// addresses, so the address checks accept them, and none contains a
// placeholder word of the generators.

inline constexpr std::string_view sampleShopAddress = "http://shop.pelmora.example/";
inline constexpr std::string_view samplePosterAddresses[3] = {
    "http://img.pelmora.example/poster/sample-1.jpg",
    "http://img.pelmora.example/poster/sample-2.jpg",
    "http://img.pelmora.example/poster/sample-3.jpg",
};
inline constexpr std::string_view sampleLeftArrowAddress = "http://img.pelmora.example/arrow/left.png";
inline constexpr std::string_view sampleRightArrowAddress = "http://img.pelmora.example/arrow/right.png";
inline constexpr std::string_view sampleBackgroundAddress = "http://download.pelmora.example/background/sample.jpg";
inline constexpr std::string_view toolBannerAddress = "http://www.pelmora.example/images/tool-banner.jpg";

// Sprite pictures of the nine handle looks, 20 pixels wide, two 20 x 20 looks one above the other.
inline constexpr std::string_view handleAddresses[handleLookCount] = {
    "http://www.pelmora.example/images/handle-1.png", "http://www.pelmora.example/images/handle-2.png",
    "http://www.pelmora.example/images/handle-3.png", "http://www.pelmora.example/images/handle-4.png",
    "http://www.pelmora.example/images/handle-5.png", "http://www.pelmora.example/images/handle-6.png",
    "http://www.pelmora.example/images/handle-7.png", "http://www.pelmora.example/images/handle-8.png",
    "http://www.pelmora.example/images/handle-9.png",
};

// Pages opened in the browser and the announcement page read by the update check.
inline constexpr std::string_view toolsCategoryPageAddress = "http://shop.pelmora.example/category/tools.htm";
inline constexpr std::string_view productPageAddress = "http://shop.pelmora.example/item/carousel-tool.htm";
inline constexpr std::string_view tutorialPageAddress = "http://www.pelmora.example/tutorial/carousel.html";
inline constexpr std::string_view makerWebsiteAddress = "http://www.pelmora.example/";
inline constexpr std::string_view makerShopAddress = "http://shop.pelmora.example/";
inline constexpr std::string_view announcementPageAddress = "http://www.pelmora.example/announcement.html";
inline constexpr std::string_view searchEngineAddress = "http://www.baidu.com";

// The address of handle look 1 to 9; any other number has none.
std::string_view handleAddress(int handleIndex);

// The request the main window holds right after start-up: handle style, ScrollX, Taobao,
// handle 1, the sample slides 1 to 3 and the sample arrows.
CarouselRequest defaultCarouselRequest();
