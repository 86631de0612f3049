#include "picture/picture_job.h"

#include "picture/decode_picture.h"
#include "picture/image_header.h"
#include "picture/render_picture.h"
#include "picture/transcode_image.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

void deleteCacheCopies(const PictureRequest& request)
{
    for (const CacheCopy& copy : request.cacheCopies) {
        std::error_code ignored;
        std::filesystem::remove(copy.path, ignored);
    }
}

bool isCopy(const std::optional<std::uint32_t>& which, std::size_t index) { return which && *which == index; }

// The picture decoded once and stretched to each size; nothing for each where it does not
// decode.
std::vector<std::optional<Pixels>> renders(std::string_view encoded, const std::vector<PictureSize>& sizes)
{
    std::vector<std::optional<Pixels>> pixels(sizes.size());
    if (sizes.empty())
        return pixels;
    const GdImage picture = decodePicture(encoded);
    if (!picture)
        return pixels;
    for (std::size_t index = 0; index < sizes.size(); ++index)
        pixels[index] = renderPicture(picture.get(), sizes[index]);
    return pixels;
}

} // namespace

PictureAnswer runPictureJob(const PictureRequest& request, const std::optional<std::string>& downloaded)
{
    deleteCacheCopies(request);
    PictureAnswer answer;
    if (!downloaded) {
        answer.failure = "the picture could not be downloaded";
        return answer;
    }
    answer.outcome = JobOutcome::Done;
    answer.renders.resize(request.renders.size());

    // Each copy is decoded and encoded on its own (a GIF copy reduces its image to a palette).
    // The renders are made as soon as the shown copy is, so that its bytes are never held
    // beside the decoding of another copy.
    for (std::size_t index = 0; index < request.cacheCopies.size(); ++index) {
        const CacheCopy& copy = request.cacheCopies[index];
        const std::filesystem::path path(copy.path);
        std::string encoded;
        if (!transcodeImage(*downloaded, copy.format, &path, &encoded))
            continue;
        if (isCopy(request.measuredCopy, index))
            if (const std::optional<ImageHeader> header = readImageHeader(encoded))
                answer.measuredSize = PictureSize{header->width, header->height};
        if (isCopy(request.shownCopy, index))
            answer.renders = renders(encoded, request.renders);
    }
    if (!request.shownCopy)
        answer.renders = renders(*downloaded, request.renders);
    return answer;
}
