#pragma once

#include "core/gbk_text.h"

#include <cstddef>
#include <string_view>

// Searches in GBK text that step from character to character, so that a match never begins at
// the second byte of a double-byte character.

enum class LetterCase { Exact, Ignored };

// The position of the first occurrence of `needle` that begins at `from` or at a character
// after it (counting characters from `from`); npos when there is none. With LetterCase::Ignored
// ASCII letters match in either case; the bytes of double-byte characters always match exactly.
std::size_t findInGbk(std::string_view text, std::string_view needle, std::size_t from = 0,
                      LetterCase letterCase = LetterCase::Exact);

// The text with its ASCII letters in lower case; double-byte characters stay as they are.
GbkText lowerAsciiLetters(std::string_view text);
