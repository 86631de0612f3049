#pragma once

#include <string>

// Pictures for tests, made with libgd: a colourful pattern of the given size, encoded.
std::string makePng(int width, int height);
std::string makeJpeg(int width, int height);
std::string makeGif(int width, int height);

// A PNG that compresses like a photograph: smooth gradients with fine noise.
std::string makePhotoLikePng(int width, int height);

// A PNG with an alpha channel: the colourful pattern, its alpha varying across the picture.
std::string makeRgbaPng(int width, int height);

// A progressive JPEG of the colourful pattern, written by libgd (colour subsampled 2 x 2).
std::string makeProgressiveJpeg(int width, int height);

// A progressive CMYK JPEG without subsampling: the JPEG whose decoder holds the most
// coefficients for its pixel count (8 bytes a pixel).
std::string makeProgressiveCmykJpeg(int width, int height);

// A valid grey progressive JPEG whose coefficients are all zero (a mid-grey picture), written
// byte by byte: a DC scan, then `acScans` scans that each cover every block with runs of
// end-of-band codes. Small in bytes, but the decoder walks every block once per scan.
std::string makeManyScanJpeg(int width, int height, int acScans);
