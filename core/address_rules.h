#pragma once

#include <string_view>

// The rules the program applies to the addresses typed into it. All compare bytes: "HTTP://",
// "https://" and a leading space do not begin with "http://".

// True when the first seven bytes are exactly "http://".
bool beginsWithHttp(std::string_view address);

// An image address is left empty or begins with "http://".
bool isAcceptedImageAddress(std::string_view address);

// A link address is left empty, is "#" (no link), or begins with "http://".
bool isAcceptedLinkAddress(std::string_view address);

// A web address: one that begins with "http://" or "https://". Only these are handed to the
// browser; a "#", an empty link, a local path or a program name is not opened.
bool isWebAddress(std::string_view address);
