#pragma once

#include <string>

// Pictures for tests, made with libgd: a colourful pattern of the given size, encoded.
std::string makePng(int width, int height);
std::string makeJpeg(int width, int height);
std::string makeGif(int width, int height);

// A PNG that compresses like a photograph: smooth gradients with fine noise.
std::string makePhotoLikePng(int width, int height);
