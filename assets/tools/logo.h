#pragma once

#include <QImage>

class QPainter;

// The emblem of the About window and of the program's icon: a blue rounded tile with a white "P"
// above a row of carousel handles, the first one active, painted into the square from (0, 0) to
// (100, 100); scale the painter for another size.
void paintLogo(QPainter& p);

// The emblem for a 16 x 16 square, where the handles and the gloss would only blur: the tile and
// the letter on whole pixels.
void paintSmallLogo(QPainter& p);

// The emblem as the About window shows it, 100 x 100.
QImage drawAboutLogo();
