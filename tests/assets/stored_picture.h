#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// What the program sees of one embedded picture.
struct StoredPicture {
    bool found = false;
    QByteArray bytes;       // the encoded file as embedded
    QByteArray format;      // as the image reader names it: "png", "gif", "jpeg"
    QSize size;             // as the reader reports it before decoding
    QImage image;           // decoded; null when decoding fails
};

// Reads a picture through the resource system. This lives in a static library of its own so that
// the tests reach pelmora_assets only through a chain of static libraries, as the program does.
StoredPicture readStoredPicture(const char* resourcePath);
