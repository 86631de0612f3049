#pragma once

#include <QByteArray>
#include <QByteArrayView>

class SkinLibrary;

// The three skins the program carries, as skin files.
QByteArray defaultSkin();
QByteArray simpleBlueSkin(); // the start-up skin
QByteArray chineseStyleSkin();

// The image of the skin engine the program carries.
QByteArray skinLibraryImage();

// The program's skin engine, loaded from skinLibraryImage on first need and kept for the
// program's life.
SkinLibrary& programSkinLibrary();

// Puts a skin on every window of the program, or takes it off (the plain look).
void applySkin(QByteArrayView skin, int hueShift = 0, int saturationShift = 0);
void removeSkin();
