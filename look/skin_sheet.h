#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>
#include <utility>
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
inline constexpr char skinFileMagic[] = "PELMORA-SKIN 1";

// The style sheet of a skin file; nothing when the bytes do not begin with the magic line or
// the rest is no valid UTF-8.
std::optional<QString> skinSheet(QByteArrayView file);

// The sheet with every colour inside its rules turned by `hueShift` degrees round the colour
// wheel and its saturation moved by `saturationShift` percent points (the result held to 0 to
// 100 %). Greys have no hue and stay as they are; alpha stays as written; selectors and
// comments are never touched.
QString shiftColours(const QString& sheet, int hueShift, int saturationShift);

// The palette roles the sheet's SkinPalette rule sets, in the order written.
std::vector<std::pair<QPalette::ColorRole, QColor>> skinPaletteRoles(const QString& sheet);
