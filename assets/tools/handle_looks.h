#pragma once

#include <QImage>

inline constexpr int handleLookCount = 9;

// Handle look 1 to 9 as a 40 x 20 picture on a transparent background: the active handle in
// the left 20 x 20 cell, the inactive one in the right cell.
QImage drawHandleLook(int look);
