#pragma once

#include <QByteArray>

class QImage;

// The image as GIF file bytes: flattened to opaque colours and dithered to a 256-colour
// palette, so that gradients keep no visible bands. Empty when libgd fails.
QByteArray encodeGif(const QImage& image);
