#pragma once

#include "core/address_rules.h"
#include "core/gbk_text.h"

#include <optional>

// Refusal of a background address: the message text (GBK) when it is empty or does not begin
// with exactly "http://" (or "https://", when accepted), nothing when it may be used.
std::optional<GbkText> checkBackgroundAddress(const GbkText& address, HttpsAddresses https);

// The CSS rule that fixes the picture, centred and not repeated, behind the whole shop page.
GbkText backgroundCss(const GbkText& address);
