/*
 * Turns one download into a picture job's answer, then writes the job's cache copies. The
 * constructor decodes the bytes once and keeps the decoded picture in picture_, so
 * writeCacheCopies, called later, encodes from it without decoding again. When the download or the
 * decode failed, picture_ stays empty and writeCacheCopies writes nothing. deleteCacheCopies uses
 * no job state and only removes files.
 */
#include "picture/picture_job.h"

#include "picture/image_header.h"
#include "picture/render_picture.h"
#include "picture/transcode_image.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Why downloaded bytes gave no picture.
std::string whyUndecoded(std::string_view downloaded)
{
    const std::optional<ImageHeader> header = readImageHeader(downloaded);
    if (!header)
        return "the download is no picture of a known kind";
    // The scan count is checked before the size, so a picture that breaks both limits is reported
    // for its scans.
    if (header->tooManyScans)
        return "the picture was refused before decoding: more than " + std::to_string(maxJpegScans) + " scans";
    if (!withinDecodeBound(*header))
        return "the picture was refused before decoding: " + std::to_string(header->width) + " x " +
               std::to_string(header->height) + " is beyond the decode bound";
    return "the picture could not be decoded";
}

} // namespace

void deleteCacheCopies(const PictureRequest& request)
{
    for (const CacheCopy& copy : request.cacheCopies) {
        // The error_code form reports a missing or unremovable file instead of throwing, so every
        // copy is still tried.
        std::error_code ignored;
        std::filesystem::remove(cacheCopyPath(copy), ignored);
    }
}

PictureJob::PictureJob(PictureRequest request, const std::optional<std::string>& downloaded)
    : request_(std::move(request))
{
    if (!downloaded) {
        answer_.failure = "the picture could not be downloaded";
        return;
    }
    // Done is set and each requested size gets an empty render slot before decoding, so an
    // undecodable picture still answers Done with one entry per size.
    answer_.outcome = JobOutcome::Done;
    answer_.renders.resize(request_.renders.size());
    picture_ = decodePicture(*downloaded);
    if (!picture_) {
        answer_.failure = whyUndecoded(*downloaded);
        return;
    }
    // Every format the copies are written in keeps the pixel size, so the measured copy's size
    // is known before it is written.
    if (request_.measuredCopy)
        answer_.measuredSize = PictureSize{static_cast<std::uint32_t>(gdImageSX(picture_.get())),
                                           static_cast<std::uint32_t>(gdImageSY(picture_.get()))};
    answer_.renders = renderPictures(picture_.get(), request_.renders);
}

void PictureJob::writeCacheCopies()
{
    if (!picture_)
        return;
    for (const CacheCopy& copy : request_.cacheCopies)
        if (const std::optional<std::string> encoded = encodePicture(picture_.get(), copy.format))
            writePictureFile(cacheCopyPath(copy), *encoded);
}
