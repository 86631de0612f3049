#include "assets/tools/site_files.h"

#include "core/fixed_addresses.h"

#include <iterator>
#include <string_view>

namespace {

QString pathOf(std::string_view address)
{
    constexpr std::string_view scheme = "http://";
    if (address.starts_with(scheme))
        address.remove_prefix(scheme.size());
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
}

} // namespace

QString siteHandleSpritePath(int look)
{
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
