/*
 * Turns the fixed addresses of the maker's site pictures into paths inside the site folder. Each
 * function picks one address, or one entry of an address table, and passes it to makerSitePath,
 * whose result becomes a QString.
 */
#include "assets/tools/site_files.h"

#include "core/fixed_addresses.h"

#include <iterator>
#include <string_view>

namespace {

QString pathOf(std::string_view address)
{
    return QString::fromStdString(makerSitePath(address));
}

} // namespace

QString siteHandleSpritePath(int look)
{
    // The range comes from the table's size, so look 0 or a look past the table's end gives an
    // empty string instead of an out-of-bounds read.
    return look >= 1 && look <= static_cast<int>(std::size(handleAddresses)) ? pathOf(handleAddresses[look - 1])
                                                                             : QString();
}

QString siteSamplePosterPath(int number)
{
    return number >= 1 && number <= static_cast<int>(std::size(samplePosterAddresses))
        ? pathOf(samplePosterAddresses[number - 1])
        : QString();
}

QString siteLeftArrowPath()
{
    return pathOf(sampleLeftArrowAddress);
}

QString siteRightArrowPath()
{
    return pathOf(sampleRightArrowAddress);
}

QString siteToolBannerPath()
{
    return pathOf(toolBannerAddress);
}

QString siteSampleBackgroundPath()
{
    return pathOf(sampleBackgroundAddress);
}
