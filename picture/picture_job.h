#pragma once

#include "jobs/worker_protocol.h"
#include "picture/decode_picture.h"

#include <optional>
#include <string>

// The work of one picture job on the bytes its download gave (nothing when the download
// failed), in two steps: first what the window waits for — the picture's pixel size and the
// picture stretched to each render size — and then, once that answer is on its way, the cache
// copies.
//
// A failed download is a Failed answer. A download that is no picture, or a picture beyond the
// decoding bound, is a Done answer with no size and no renders. Either way no copy is written.
class PictureJob final {
public:
    PictureJob(PictureRequest request, const std::optional<std::string>& downloaded);

    const PictureAnswer& answer() const { return answer_; }

    // Writes each cache copy of the decoded picture, whole or not at all; a copy whose encoding
    // fails is not written. Does nothing when the picture did not decode.
    void writeCacheCopies();

private:
    PictureRequest request_;
    PictureAnswer answer_;
    GdImage picture_;
};

// Deletes the request's cache copies: before a job downloads, so that a job that fails or is
// ended on the way leaves none of an earlier picture behind.
void deleteCacheCopies(const PictureRequest& request);
