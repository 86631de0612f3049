#include "core/carousel_generators.h"

#include "core/attribute_text.h"
#include "core/fixed_addresses.h"
#include "core/numbers.h"
#include "core/replace_many.h"

#include <optional>

namespace {

constexpr std::string_view handlePlaceholder = "vorna";
// How far the arrows stand beyond the ends of their strip.
constexpr int arrowRoom = 100;
constexpr std::string_view arrowPlaceholder = "-suijishu";

GbkText withToken(const GbkText& code, std::string_view placeholder, const GbkText& token)
{
    return replaceMany(code, std::nullopt, 0, false, {{{GbkText(placeholder), token}}});
}

// Slide 1 always, then every later slide that has an image address; each handed over with its
// addresses as they stand in the code's attributes and its place among the written ones (0 first).
template <typename WriteSlide>
int forEachWrittenSlide(const CarouselRequest& request, WriteSlide write)
{
    int written = 0;
    for (int n = 0; n < slideCapacity; ++n) {
        const SlideEntry& slide = request.slides[n];
        if (n > 0 && slide.imageAddress.empty())
            continue;
        write(SlideEntry{attributeText(slide.imageAddress), attributeText(slide.linkAddress)}, written);
        ++written;
    }
    return written;
}

// With the improved code and the effect "none", every slide but the first starts hidden.
bool startsHidden(int place, const LayoutValues& layout, CodeOptions options)
{
    return options.improved && place > 0 && layout.effectFragment.starts_with(effectFragmentOf(CarouselEffect::None));
}

// Head, arrow layer and slide list, shared by the arrow and thumbnail styles.
GbkText arrowStyleBody(const CarouselRequest& request, const LayoutValues& layout, CodeOptions options)
{
    const GbkText shopWidth = shopWidthText(request.shopKind);
    const std::int32_t offset = centringOffset(request);
    // A poster narrower than the shop column has a negative offset: the frame then moves
    // right by its size instead of reading "left:--".
    const GbkText frameShift = offset < 0 ? "px;margin:0;padding:0;border:0;left:" + intToText(-static_cast<std::int64_t>(offset))
                                          : "px;margin:0;padding:0;border:0;left:-" + intToText(offset);
    // The arrows stand 100 pixels beyond the ends of a strip as wide as the shop column, which
    // puts them on a poster at least that much wider than the column. The improved code keeps
    // them on a narrower poster: the strip is no wider than the poster and they sit inside it.
    const double posterWidth = textToNumber(request.posterWidthText);
    const bool arrowsInside = options.improved && posterWidth < textToNumber(shopWidth) + 2 * arrowRoom;
    const GbkText stripWidth = arrowsInside && posterWidth < textToNumber(shopWidth) ? intToText(truncateToInt32(posterWidth)) : shopWidth;
    // Inside, 10 pixels from the ends: the pop-up's own 5 pixels of padding (the widget library's
    // style) stand between them and the strip.
    const GbkText arrowReach = arrowsInside ? "10" : "-" + intToText(arrowRoom);
    // Both written as typed.
    const GbkText width = attributeText(request.posterWidthText);
    const GbkText& height = layout.heightText;

    GbkText code;
    code.reserve(4096);
    code += "<div style=\"height:";
    code += layout.frameHeightText;
    code += "px;\">\r\n\t<div class=\"J_TWidget footer-more-trigger sn-msg-box\" data-widget-config=\"{'navCls':'zq-nav-suijishu','contentCls':'zq-content-suijishu',";
    code += layout.effectFragment;
    code += "','circular': true,'prevBtnCls':'mall-prev-suijishu','nextBtnCls':'mall-next-suijishu','disableBtnCls':'disable','duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}\" data-widget-type=\"Carousel\" style=\"margin:0;padding:0;border:0;left:auto;top:auto;right:auto;width:";
    code += shopWidth;
    code += "px;height:";
    code += height;
    code += "px;\">\r\n\t\t<div class=\"zq-kuang-suijishu clearfix footer-more-trigger sn-msg-box\" style=\"width:";
    code += width;
    code += "px;height:";
    code += height;
    code += frameShift;
    code += "px;top:-1px;right:auto;overflow:hidden;\"> ";

    code += "<div class=\"J_TWidget\" data-widget-config=\"{'trigger':'.zq-content-suijishu', ";
    if (options.improved)
        code += "'triggerType':'mouse', ";
    code += "'align':{'node':'.zq-kuang-suijishu', 'offset':[0,-50], 'points':['cc','cc']}}\" data-widget-type=\"Popup\">\r\n  <div style=\"width:";
    code += stripWidth;
    code += "px;height:1px;\">\r\n  <a class=\"mall-prev-suijishu footer-more-trigger sn-msg-box\" style=\"margin:0;padding:0;border:0;left:";
    code += arrowReach;
    code += "px;top:auto;right:auto;cursor:pointer;\">\r\n  <img src=\"";
    code += attributeText(request.leftArrowAddress);
    code += "\" />\r\n  </a>\r\n  <a class=\"mall-next-suijishu footer-more-trigger sn-msg-box\" style=\"margin:0;padding:0;border:0;left:auto;top:auto;right:";
    code += arrowReach;
    code += "px;cursor:pointer;\" >\r\n  <img src=\"";
    code += attributeText(request.rightArrowAddress);
    code += "\" />\r\n  </a>\r\n  </div>\r\n</div>";

    code += " <ul class=\"zq-content-suijishu\" style=\"z-index:30;\">";
    forEachWrittenSlide(request, [&](const SlideEntry& slide, int place) {
        code += " <li style=\"width:";
        code += width;
        code += "px;height:";
        code += height;
        code += startsHidden(place, layout, options) ? "px;display:none;\"><a href=\"" : "px;display:block;\"><a href=\"";
        code += slide.linkAddress;
        code += "\" target=\"_blank\"><img src=\"";
        code += slide.imageAddress;
        code += "\" /></a></li>";
    });
    code += "</ul>";
    return code;
}

constexpr std::string_view arrowStyleClosing = "</div>\r\n\t</div>\r\n</div>\r\n";

// The widget's navigation element where the style has none of its own: empty and hidden, so the
// numbered triggers the widget makes for an empty one stay out of sight.
constexpr std::string_view hiddenNavigation = "<div class=\"zq-nav-suijishu\" style=\"display:none;\"></div>";

// The frame of a thumbnail: the bar of triggers shows the standard one, and with the improved
// code the bar under it, seen where the current slide's trigger hides, shows another colour.
constexpr std::string_view thumbnailFrame = "#33CCFF";
constexpr std::string_view currentThumbnailFrame = "#FF5000";

GbkText thumbnailBar(const CarouselRequest& request, std::string_view frame)
{
    GbkText thumbnails;
    forEachWrittenSlide(request, [&](const SlideEntry& slide, int) {
        thumbnails += "<img style=\"width:10%;display:inline-block;border-bottom:";
        thumbnails += frame;
        thumbnails += " 2px solid;border-left:";
        thumbnails += frame;
        thumbnails += " 2px solid;border-top:";
        thumbnails += frame;
        thumbnails += " 2px solid;border-right:";
        thumbnails += frame;
        thumbnails += " 2px solid;cursor:pointer;margin: 0 5px 0 5px;\"src=\"";
        thumbnails += slide.imageAddress;
        thumbnails += "\" />";
    });
    return thumbnails;
}

} // namespace

std::int32_t centringOffset(const CarouselRequest& request)
{
    const double shopWidth = textToNumber(shopWidthText(request.shopKind));
    return truncateToInt32((textToNumber(request.posterWidthText) - shopWidth) / 2.0);
}

GbkText generateHandleCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                               CodeOptions options)
{
    const GbkText width = intToText(layout.posterWidth);
    const GbkText& height = layout.heightText;

    GbkText code;
    code.reserve(4096);
    code += "<div style=\"height:";
    code += layout.frameHeightText;
    code += "px;\">\r\n<div class=\"footer-more-trigger sn-msg-box\" style=\"width:";
    code += width;
    code += "px; height:";
    code += height;
    code += "px; border:0; padding:0; right:auto; z-index:1; top:auto; left:50%;\">\r\n<div class=\"footer-more-trigger sn-msg-box\" style=\"width:";
    code += width;
    code += "px; height:";
    code += height;
    code += "px; border:0; right:auto; z-index:1; padding:0; top:auto; left:-";
    code += layout.halfWidthText;
    code += "px;\"><div class=\"J_TWidget\" data-widget-type=\"Carousel\" data-widget-config=\"{";
    code += layout.effectFragment;
    code += "','contentCls':'content_vorna','navCls':'nav_vorna','autoplay':true,'activeTriggerCls':'hidden'}\" style=\"height:";
    code += height;
    code += "px; overflow:hidden;\"><ul class=\"content_vorna\">";

    const int slideCount = forEachWrittenSlide(request, [&](const SlideEntry& slide, int place) {
        code += "<li style=\"width:";
        code += width;
        code += "px; height:";
        code += height;
        code += startsHidden(place, layout, options) ? "px; display:none;\"><a href=\"" : "px;\"><a href=\"";
        code += slide.linkAddress;
        code += "\" target=\"_blank\"><img src=\"";
        code += slide.imageAddress;
        code += "\" /></a></li>\r\n";
    });

    const GbkText handle(handleAddress(request.handleIndex));
    const GbkText navWidth = numberToText(slideCount * 22);
    // The row of n handles is 22n - 2 pixels wide (no margin after the last one), centred
    // in the poster width; the difference wraps as a 32-bit signed integer does.
    const auto rowLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(layout.posterWidth) -
                                                   static_cast<std::uint32_t>(slideCount * 20 + (slideCount - 1) * 2));
    const GbkText navLeft = numberToText(static_cast<double>(rowLeft) / 2.0);

    code += "</ul><ul class=\"footer-more-trigger sn-msg-box\" style=\"width:";
    code += navWidth;
    code += "px; height:20px; z-index:98; padding:0; border:0;right:auto; top:auto; left:";
    code += navLeft;
    code += "px; bottom:15px;\">";
    code += "<li style=\"width:20px;height:20px; background:url(" + handle + ") 0 -20px;display:block; float:left; margin-right:2px;\"></li>";
    for (int i = 1; i < slideCount; ++i)
        code += "<li style=\"width:20px; height:20px; display:block;background:url(" + handle + ") 0 -20px;float:left; margin-right:2px;\"></li>";
    code += "</ul><ul class=\"nav_vorna footer-more-trigger sn-msg-box\" style=\"width:";
    code += navWidth;
    code += "px; height:20px; right:auto; z-index:99; padding:0; border:0;top:auto; left:";
    code += navLeft;
    code += "px; bottom:15px;\">";
    code += "<li class=\"hidden\" style=\"width:20px;background:url(" + handle + ") 0 0;height:20px; display:block; float:left; margin-right:2px;\"></li>";
    for (int i = 1; i < slideCount; ++i)
        code += "<li style=\"width:20px; height:20px; display:block;background:url(" + handle + ") 0 0;float:left; margin-right:2px;\"></li>";
    code += "</ul></div></div></div></div>";

    return withToken(code, handlePlaceholder, token);
}

GbkText generateArrowCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                              CodeOptions options)
{
    GbkText code = arrowStyleBody(request, layout, options);
    if (options.improved)
        code += hiddenNavigation;
    code += arrowStyleClosing;
    return withToken(code, arrowPlaceholder, token);
}

GbkText generateThumbnailCarousel(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                                  CodeOptions options)
{
    const GbkText triggers = thumbnailBar(request, thumbnailFrame);
    const GbkText underneath = options.improved ? thumbnailBar(request, currentThumbnailFrame) : triggers;

    GbkText code = arrowStyleBody(request, layout, options);
    code += "<div class=\"footer-more-trigger sn-msg-box\" style=\"width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;\">\r\n            \r\n            <div class=\"\" style=\"text-align:center;padding:5px;width:100%\">";
    code += underneath;
    code += "</div></div>";
    code += "    <div class=\"footer-more-trigger sn-msg-box\" style=\"width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">            \r\n            <div class=\"zq-nav-suijishu\" style=\"text-align:center;padding:5px;width:100%\">";
    code += triggers;
    code += "</div></div>";
    code += arrowStyleClosing;
    return withToken(code, arrowPlaceholder, token);
}

GbkText generateCarouselCode(const CarouselRequest& request, const LayoutValues& layout, const GbkText& token,
                             CodeOptions options)
{
    switch (request.style) {
    case CarouselStyle::Handle:
        return generateHandleCarousel(request, layout, token, options);
    case CarouselStyle::Arrows:
        return generateArrowCarousel(request, layout, token, options);
    case CarouselStyle::Thumbnails:
        return generateThumbnailCarousel(request, layout, token, options);
    }
    return {};
}
