#pragma once

#include <QImage>

// The small pictures the generated code takes from the maker's site.

// Handle look 1 to 9 as the 20 x 40 sprite of the generated code: the inactive look in the top
// cell, the active look in the bottom cell. Cut from the window's own drawing of the look.
QImage drawHandleSprite(int look);

// The 40 x 60 sample arrows: a translucent dark plate with a white chevron, one the mirror of
// the other.
QImage drawLeftArrow();
QImage drawRightArrow();
