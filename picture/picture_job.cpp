#include "picture/picture_job.h"

#include "picture/decode_picture.h"
#include "picture/image_header.h"
#include "picture/render_picture.h"
#include "picture/transcode_image.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

void deleteCacheCopies(const PictureRequest& request)
{
    for (const CacheCopy& copy : request.cacheCopies) {
        std::error_code ignored;
        std::filesystem::remove(cacheCopyPath(copy), ignored);
    }
}

std::vector<std::optional<Pixels>> renders(gdImagePtr picture, const std::vector<PictureSize>& sizes)
{
    std::vector<std::optional<Pixels>> pixels(sizes.size());
    if (picture != nullptr)
        for (std::size_t index = 0; index < sizes.size(); ++index)
            pixels[index] = renderPicture(picture, sizes[index]);
    return pixels;
}

bool isLossless(PictureFormat format) { return format != PictureFormat::Jpeg; }

// Why downloaded bytes gave no picture.
std::string whyUndecoded(std::string_view downloaded)
{
    const std::optional<ImageHeader> header = readImageHeader(downloaded);
    if (!header)
        return "the download is no picture of a known kind";
    if (header->tooManyScans)
        return "the picture was refused before decoding: more than " + std::to_string(maxJpegScans) + " scans";
    if (!withinDecodeBound(*header))
        return "the picture was refused before decoding: " + std::to_string(header->width) + " x " +
               std::to_string(header->height) + " is beyond the decode bound";
    return "the picture could not be decoded";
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

    // The download is decoded once. A GIF copy reduces the picture to a palette in place, so it
    // works on a copy of the picture unless nothing needs the picture after it.
    GdImage source = decodePicture(*downloaded);
    if (!source) {
        answer.failure = whyUndecoded(*downloaded);
        return answer;
    }
    const std::size_t copies = request.cacheCopies.size();
    for (std::size_t index = 0; index < copies && source; ++index) {
        const CacheCopy& copy = request.cacheCopies[index];
        const bool shown = request.shownCopy == index;
        const bool sourceNeededLater = index + 1 < copies || !request.shownCopy;
        GdImage changed;
        gdImagePtr picture = source.get();
        if (copy.format == PictureFormat::Gif) {
            changed = sourceNeededLater ? GdImage(gdImageClone(source.get())) : std::move(source);
            picture = changed.get();
            if (picture == nullptr)
                continue;
        }
        const std::optional<std::string> encoded = encodePicture(picture, copy.format);
        if (!encoded)
            continue;
        writePictureFile(cacheCopyPath(copy), *encoded);
        if (request.measuredCopy == index)
            if (const std::optional<ImageHeader> header = readImageHeader(*encoded))
                answer.measuredSize = PictureSize{header->width, header->height};
        if (shown) {
            // The boxes show what the file holds: a lossless copy is the picture as encoded, a
            // JPEG is decoded again.
            if (isLossless(copy.format))
                answer.renders = renders(picture, request.renders);
            else
                answer.renders = renders(decodePicture(*encoded).get(), request.renders);
        }
    }
    if (!request.shownCopy)
        answer.renders = renders(source.get(), request.renders);
    return answer;
}
