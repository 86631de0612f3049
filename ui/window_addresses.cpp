/*
 * Builds the standard set of addresses by converting each fixed UTF-8 address to a QString, in the
 * field order of WindowAddresses.
 */
#include "ui/window_addresses.h"

#include "core/fixed_addresses.h"
#include "ui/qt_text.h"

WindowAddresses WindowAddresses::standard()
{
    return {fromUtf8(toolBannerAddress),
            fromUtf8(sampleShopAddress),
            {fromUtf8(samplePosterAddresses[0]), fromUtf8(samplePosterAddresses[1]), fromUtf8(samplePosterAddresses[2])},
            fromUtf8(sampleLeftArrowAddress),
            fromUtf8(sampleRightArrowAddress),
            fromUtf8(announcementPageAddress)};
}
