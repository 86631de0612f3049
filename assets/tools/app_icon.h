#pragma once

#include <QImage>

// The sizes of the program's icon in the desktop's icon theme.
inline constexpr int appIconSizes[] = {16, 32, 48, 64, 128, 256};

// The program's icon, `size` pixels square: the About window's emblem drawn at that size.
QImage drawAppIcon(int size);
