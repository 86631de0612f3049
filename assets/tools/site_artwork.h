#pragma once

#include <QImage>
#include <QString>

// The maker's own pictures on its site that are not part of a carousel: the program's
// advertisement and the sample for the fixed background.

// Both are kept as JPEGs: the banner under 40 KB, the background under 120 KB at this quality
// with optimised Huffman tables.
inline constexpr int siteArtworkJpegQuality = 85;

// Every text the site artwork draws, for checking the font before anything is written.
QString siteArtworkTexts();

// The 700 x 182 advertisement of the program, in the blue of the start-up skin: the large
// preview box shows it at start-up until the owner's first poster takes its place.
QImage drawToolBanner();

// The 1920 x 1080 sample picture fixed behind a whole shop page: soft light stripes and a faint
// lattice on an off-white ground, repeating every 120 pixels so that tiles meet without a seam.
QImage drawSampleBackground();
