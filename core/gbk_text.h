#pragma once

#include <string>
#include <string_view>

// A text as the program handles it: GBK (code page 936) bytes. Lengths, positions and
// comparisons count bytes; a byte of 0x80 or more starts a two-byte character.
using GbkText = std::string;

// UTF-8 to GBK. A character that GBK lacks becomes the percent-encoded form of its UTF-8
// bytes ("%F0%9F%98%80"), and so does every byte that is not valid UTF-8: nothing is dropped.
// Time grows linearly with the text, however many characters are percent-encoded.
GbkText utf8ToGbk(std::string_view utf8);

// GBK to UTF-8. A byte that starts no valid GBK character (a lone lead byte at the end, a
// code outside the table) becomes U+FFFD. Time grows linearly with the text here as well.
std::string gbkToUtf8(std::string_view gbk);

// True when the byte starts a GBK double-byte character.
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x80; }
