#pragma once

#include <QImage>

// The pictures carried in the program, decoded (once, on the user-interface thread); a null
// picture when one is missing.
QImage handlePicture(int handleIndex); // 1 to 9, 40 x 20
QImage moreToolsPicture();             // 116 x 35
QImage defaultPicture2();              // 710 x 187, the stand-in of poster 2
QImage defaultPicture3();              // 710 x 185, the stand-in of poster 3
QImage aboutLogoPicture();             // 100 x 100, the emblem of the About window
