#pragma once

#include <QImage>
#include <QString>

inline constexpr int samplePosterCount = 3;

// The posters are inlined as base64 into a page with a tight budget: each JPEG stays under
// 40 KB at this quality with optimised Huffman tables.
inline constexpr int samplePosterJpegQuality = 80;

// Every text the sample posters draw, for checking the font before anything is written.
QString samplePosterTexts();

// Sample poster 1 to 3: a 1920 x 500 placeholder, each in its own hue, with its content inside
// the middle 950 pixels that narrow screens keep.
QImage drawSamplePoster(int number);
