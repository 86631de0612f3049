#pragma once

#include "jobs/worker_protocol.h"

#include <gd.h>

#include <optional>

// The picture stretched to `size` (libgd's resampling, alpha kept) as RGBA bytes; nothing when
// libgd cannot make an image of that size.
std::optional<Pixels> renderPicture(gdImagePtr picture, PictureSize size);
