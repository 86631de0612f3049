#pragma once

#include <QFont>
#include <QString>

// The CJK font every stored picture is drawn with, at a size in pixels.
QFont pictureFont(int pixelSize);

// True when the picture font is installed and holds a glyph for every character of the text,
// so that no picture is written with empty boxes in place of Chinese characters.
bool pictureFontCovers(const QString& text);
