#pragma once

#include <span>

// True when the image is a whole ELF shared object that this process could load: the ELF
// magic, the host's class, byte order and machine, the type ET_DYN, and every header and
// loadable segment within the image. Reads nothing outside the image, whatever it holds.
bool isHostSharedObject(std::span<const unsigned char> image);
