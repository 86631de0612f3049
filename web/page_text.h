#pragma once

#include "core/gbk_text.h"

#include <string_view>

// The text and address operations the page fetcher is built from. Pure functions on GBK text:
// every search is GBK-aware, so a match begins only at the first byte of a character, never at
// the second byte of a double-byte character.

// The text between the first occurrence of `start` and the first occurrence of `end` after it,
// both found ignoring the case of ASCII letters; empty text when either is missing. In both
// markers the token "#引号" (in GBK) stands for a double-quote character.
GbkText textBetween(std::string_view text, std::string_view start, std::string_view end);

// The host of an address, lower-cased, with its port (":" and the digits) only when `keepPort`.
GbkText hostOfUrl(std::string_view url, bool keepPort);

// True when the first five characters of the address, lower-cased, are "https": such an
// address is asked for over a secure connection.
bool asksForHttps(std::string_view url);

// The port an address names: the one after the host, else 443 for an address whose first five
// characters, lower-cased, are "https", else 80.
int portOfUrl(std::string_view url);

// The path (with query and fragment) an address asks for: from the first "/" after its host,
// or "/" when there is none.
GbkText pathOfUrl(std::string_view url);

// What follows the first ":" of the text, without spaces at either end; empty when it has none.
GbkText valueAfterColon(std::string_view text);
