#pragma once

#include <QByteArray>

// The encoded pictures carried in the program.
QByteArray handlePicture(int handleIndex); // 1 to 9, 40 x 20
QByteArray moreToolsPicture();             // 116 x 35
QByteArray defaultPicture2();              // GIF, 710 x 187
QByteArray defaultPicture3();              // JPEG, 710 x 185
