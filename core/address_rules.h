#pragma once

#include <string>
#include <string_view>

// The rules the program applies to the addresses typed into it. All compare bytes: "HTTP://",
// "HTTPS://" and a leading space begin with neither "http://" nor "https://".

// Whether an address that begins with "https://" is taken as one that begins with "http://" is.
// The program refuses it until the owner turns on the setting that accepts it.
enum class HttpsAddresses { Refused, Accepted };

// True when the first seven bytes are exactly "http://".
bool beginsWithHttp(std::string_view address);

// An image address is left empty or begins with "http://" (or "https://", when accepted).
bool isAcceptedImageAddress(std::string_view address, HttpsAddresses https);

// A link address is left empty, is "#" (no link), or begins with "http://" (or "https://", when
// accepted).
bool isAcceptedLinkAddress(std::string_view address, HttpsAddresses https);

// A web address: one that begins with "http://" or "https://". Only these are handed to the
// browser; a "#", an empty link, a local path or a program name is not opened.
bool isWebAddress(std::string_view address);

// A pasted address as the fields take it once https addresses are accepted (UTF-8 in and out):
// the blanks before and after it removed (ASCII white space, the no-break space, the full-width
// space U+3000, and the zero-width space and byte-order mark that copies from web pages and chats
// carry), and "https:" put in front of an address that begins with "//", as the picture storage
// of the shop platform gives them. Anything else stays as it is.
std::string tidiedAddress(std::string_view address);
