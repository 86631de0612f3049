#pragma once

#include "jobs/worker_protocol.h"

#include <gd.h>

#include <optional>
#include <vector>

// The picture stretched to `size` as RGBA bytes, alpha kept; nothing when the pixels cannot be
// held. A picture shrunk on both sides is averaged over the area each target pixel covers
// (colours weighted by their alpha); one that grows on a side goes through libgd's resampling.
std::optional<Pixels> renderPicture(gdImagePtr picture, PictureSize size);

// renderPicture for each size, in order.
std::vector<std::optional<Pixels>> renderPictures(gdImagePtr picture, const std::vector<PictureSize>& sizes);
