/*
 * Computes the reset content and the cleared content as copies of the current content with
 * selected fields overwritten. The window itself is not touched here.
 */
#include "ui/window_defaults.h"

#include "ui/window_addresses.h"

CarouselContent resetContent(const CarouselContent& current, const WindowAddresses& addresses)
{
    CarouselContent content = current;
    content.style = CarouselStyle::Handle;
    for (int n = 0; n < slideCapacity; ++n) {
        // Only slides 0 to 2 get samples: slide n takes the shop link and poster n, and every
        // later slide is emptied. The n < 3 test also keeps the index within the three sample
        // posters.
        content.links[n] = n < 3 ? addresses.sampleShop.toStdString() : std::string();
        content.images[n] = n < 3 ? addresses.samplePosters[n].toStdString() : std::string();
    }
    content.height = "500";
    content.width = "1920";
    content.leftArrow = addresses.sampleLeftArrow.toStdString();
    content.rightArrow = addresses.sampleRightArrow.toStdString();
    content.effect = CarouselEffect::ScrollX;
    content.handle = 1;
    return content;
}

CarouselContent clearedContent(const CarouselContent& current)
{
    CarouselContent content = current;
    // Value-initialising the arrays empties every slide's link and image.
    content.links = {};
    content.images = {};
    content.height.clear();
    content.width.clear();
    content.leftArrow.clear();
    content.rightArrow.clear();
    return content;
}
