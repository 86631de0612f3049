#pragma once

#include "look/skin_host_api.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A skin file is the magic line, then a Qt style sheet in UTF-8:
//
//   PELMORA-SKIN 1
//   QPushButton { color: #1d2b3a; ... }
//
// Colours are written as #rgb, #rrggbb, #aarrggbb, rgb(r, g, b) or rgba(r, g, b, a), so that
// the hue and saturation shift can find them; named colours are left as they are.
//
// What a style sheet cannot reach (the window's own background, the colour of links in rich
// text) is set on the application's palette from one rule of the sheet that matches no widget:
//
//   SkinPalette { window: #f4f7fb; link: #1f6fd1; }
//
// with the roles window, window-text, base, alternate-base, text, button, button-text,
// highlight, highlighted-text, link, link-visited, tool-tip-base, tool-tip-text,
// placeholder-text; each colour in the #rgb, #rrggbb or #aarrggbb form.
//
// Everything here works on the UTF-8 bytes and needs no toolkit: the skin engine runs it.
inline constexpr char skinFileMagic[] = "PELMORA-SKIN 1";

// The style sheet of a skin file, UTF-8 without a byte-order mark; nothing when the bytes do
// not begin with the magic line or the rest is no well-formed UTF-8 (a sequence cut at the end
// included).
std::optional<std::string> skinSheet(std::string_view file);

// The sheet with every colour inside its rules turned by `hueShift` degrees round the colour
// wheel and its saturation moved by `saturationShift` percent points (the result held to 0 to
// 100 %). Greys have no hue and stay as they are; alpha stays as written; selectors, comments,
// strings and url(...) are never touched. A colour runs on into a word when an ASCII letter,
// digit, "_", "-" or any character beyond ASCII follows it (as a name does in CSS): then it is
// no colour.
std::string shiftColours(std::string_view sheet, int hueShift, int saturationShift);

// The palette roles the sheet's SkinPalette rule sets, in the order written.
std::vector<PelmoraPaletteRole> skinPaletteRoles(std::string_view sheet);
