#include "core/background_rule.h"

#include "core/messages.h"

std::optional<GbkText> checkBackgroundAddress(const GbkText& address)
{
    if (address.empty())
        return utf8ToGbk(messages::emptyBackgroundAddress);
    if (address.compare(0, 7, "http://") != 0)
        return utf8ToGbk(messages::badBackgroundAddress);
    return std::nullopt;
}

GbkText backgroundCss(const GbkText& address)
{
    return "body{background-image:url(" + address +
           ");background-repeat:no-repeat;background-position:center;background-attachment:fixed;}";
}
