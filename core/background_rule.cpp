/*
 * Refuses unusable background addresses and builds the CSS rule that holds the picture behind the
 * page.
 */
#include "core/background_rule.h"

#include "core/address_rules.h"
#include "core/messages.h"

std::optional<GbkText> checkBackgroundAddress(const GbkText& address, HttpsAddresses https)
{
    // Must come first: isAcceptedImageAddress takes an empty address, so only this check refuses
    // it.
    if (address.empty())
        return utf8ToGbk(messages::emptyBackgroundAddress);
    if (!isAcceptedImageAddress(address, https))
        return utf8ToGbk(messages::badBackgroundAddress);
    return std::nullopt;
}

GbkText backgroundCss(const GbkText& address)
{
    return "body{background-image:url(" + address +
           ");background-repeat:no-repeat;background-position:center;background-attachment:fixed;}";
}
