#include "core/address_rules.h"

bool beginsWithHttp(std::string_view address) { return address.starts_with("http://"); }

bool isAcceptedImageAddress(std::string_view address) { return address.empty() || beginsWithHttp(address); }

bool isAcceptedLinkAddress(std::string_view address)
{
    return address.empty() || address == "#" || beginsWithHttp(address);
}

bool isWebAddress(std::string_view address) { return beginsWithHttp(address) || address.starts_with("https://"); }
