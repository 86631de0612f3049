#include "core/address_rules.h"

#include <array>

namespace {

bool beginsWithHttps(std::string_view address) { return address.starts_with("https://"); }

bool beginsAsAccepted(std::string_view address, HttpsAddresses https)
{
    return beginsWithHttp(address) || (https == HttpsAddresses::Accepted && beginsWithHttps(address));
}

// The blanks taken off either end of a pasted address, as UTF-8.
constexpr std::array<std::string_view, 10> blanks = {
    " ", "\t", "\n", "\r", "\v", "\f",
    "\u00A0", // no-break space
    "\u3000", // ideographic (full-width) space
    "\u200B", // zero-width space
    "\uFEFF", // byte-order mark, zero-width no-break space
};

// The length of the blank that `text` starts (atEnd: ends) with, or 0.
std::size_t blankAt(std::string_view text, bool atEnd)
{
    for (std::string_view blank : blanks)
        if (atEnd ? text.ends_with(blank) : text.starts_with(blank))
            return blank.size();
    return 0;
}

} // namespace

bool beginsWithHttp(std::string_view address) { return address.starts_with("http://"); }

bool isAcceptedImageAddress(std::string_view address, HttpsAddresses https)
{
    return address.empty() || beginsAsAccepted(address, https);
}

bool isAcceptedLinkAddress(std::string_view address, HttpsAddresses https)
{
    return address.empty() || address == "#" || beginsAsAccepted(address, https);
}

bool isWebAddress(std::string_view address) { return beginsWithHttp(address) || beginsWithHttps(address); }

std::string tidiedAddress(std::string_view address)
{
    while (const std::size_t length = blankAt(address, false))
        address.remove_prefix(length);
    while (const std::size_t length = blankAt(address, true))
        address.remove_suffix(length);
    if (address.starts_with("//"))
        return "https:" + std::string(address);
    return std::string(address);
}
