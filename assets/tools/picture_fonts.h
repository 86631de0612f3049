#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

// The CJK font every stored picture is drawn with, at a size in pixels.
QFont pictureFont(int pixelSize);

// True when the picture font is installed and holds a glyph for every character of the text,
// so that no picture is written with empty boxes in place of Chinese characters.
bool pictureFontCovers(const QString& text);

// White words over a soft drop shadow. The font has no bold face and large glyphs are drawn as
// outlines, so the weight comes from stroking the outline.
void drawHeavyWords(QPainter& p, const QPainterPath& outline, int pixelSize, int shadowAlpha, QPointF shadowOffset);
