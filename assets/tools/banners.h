#pragma once

#include <QImage>
#include <QString>

// Every text drawn by the banners, for checking the font before anything is written.
QString bannerTexts();

// The 116 x 35 button-like banner "更多装修工具".
QImage drawMoreToolsBanner();

// Sample shop posters that stand in for posters 2 (710 x 187) and 3 (710 x 185).
QImage drawDefaultPoster2();
QImage drawDefaultPoster3();
