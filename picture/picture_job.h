#pragma once

#include "jobs/worker_protocol.h"

#include <optional>
#include <string>

// The work of one picture job on the bytes its download gave (nothing when the download
// failed): each cache copy deleted and, when the picture converts, written anew; the measured
// copy's pixel size; the shown picture stretched to each render size.
//
// A failed download is a Failed answer (the cache copies are still deleted). A download that is
// no picture, or a picture beyond the decoding bound, is a Done answer with no size and no
// renders.
PictureAnswer runPictureJob(const PictureRequest& request, const std::optional<std::string>& downloaded);
