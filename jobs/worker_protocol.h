#pragma once

// The requests and answers of the two worker programs, described once for both sides: the
// window encodes a request and decodes the answer, the worker decodes the request and encodes
// its answer.
//
// A request reaches the worker on its standard input, the answer leaves on its standard output,
// each as one message: a tag naming the type, then the fields in the order they are declared
// below. A number is written as 4 bytes, low byte first; a text as its length (a number) and
// then its bytes; an optional value as a byte 0 or 1 and then the value; a list as its count and
// then its items. A message that is cut short, has bytes left over, carries another tag or a
// count beyond what the reading side allows is no message: decoding gives nothing.
//
// A worker that cannot do its job still answers, with the outcome Failed and a reason. A worker
// that ends without a complete answer (a crash, a limit, a kill) is read by the window as Failed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class JobOutcome : std::uint8_t { Done = 0, Failed = 1 };

// The connect and whole-request time-outs of every request the workers make, a follow-up of a
// page included.
inline constexpr std::uint32_t requestConnectTimeoutMs = 5000;
inline constexpr std::uint32_t requestTotalTimeoutMs = 20000;

// The size cap of a picture download; a body that grows past it ends the download as failed.
inline constexpr std::uint32_t maxPictureBytes = 32u << 20;

// pelmora-worker: one page of the web, fetched as the page fetcher does (web/fetch_page.h).

enum class PageMethod : std::uint8_t { Get = 0, Post = 1 };

// The size cap of a page's body; a page needs far less than a picture.
inline constexpr std::uint32_t maxPageBytes = 1u << 20;

struct PageRequest {
    std::string url; // GBK text, as the caller gave it
    PageMethod method = PageMethod::Get;
    std::uint32_t connectTimeoutMs = requestConnectTimeoutMs;
    std::uint32_t totalTimeoutMs = requestTotalTimeoutMs; // of each request, a follow-up included

    bool operator==(const PageRequest&) const = default;
};

struct PageAnswer {
    JobOutcome outcome = JobOutcome::Failed;
    std::string failure; // why, when Failed: no request could be made
    std::string text;    // the page as GBK text, when Done (empty for an empty body)

    bool operator==(const PageAnswer&) const = default;
};

// pelmora-picture-worker: one download of a picture, the cache files made from it, its pixel
// size and the pictures the window shows.

// The formats a picture is converted to, with the numbers of the program's image formats.
enum class PictureFormat : std::uint8_t { Bmp = 1, Jpeg = 2, Gif = 3, Tiff = 4, Png = 5 };

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const PictureSize&) const = default;
};

// A converted copy of the downloaded picture, written to a file. The file is deleted before the
// download starts; it is written only when the conversion succeeds, after the answer: the
// window has its pictures and size while the worker still writes the copies.
struct CacheCopy {
    PictureFormat format = PictureFormat::Gif;
    std::string path; // the file system's own name, never passed through GBK

    bool operator==(const CacheCopy&) const = default;
};

// The copy's file, its path's bytes read as UTF-8 on every system (Windows would read a narrow
// string in its ANSI code page, which cannot name every file); an empty path, which names no
// file, for bytes that are no UTF-8 where the system's names are UTF-16.
std::filesystem::path cacheCopyPath(const CacheCopy& copy);

struct PictureRequest {
    std::string address; // downloaded once, whatever it ends in
    std::vector<CacheCopy> cacheCopies;
    // The copy whose pixel size is reported: the size the picture has in that file, which is
    // the decoded picture's in every format, so it is known before the file is written.
    std::optional<std::uint32_t> measuredCopy;
    // The downloaded picture, stretched to each of these sizes.
    std::vector<PictureSize> renders;

    bool operator==(const PictureRequest&) const = default;
};

// Decoded pixels, 4 bytes each (red, green, blue, alpha; alpha 255 is opaque), rows top down.
struct Pixels {
    PictureSize size;
    std::string rgba;

    bool operator==(const Pixels&) const = default;
};

struct PictureAnswer {
    JobOutcome outcome = JobOutcome::Failed;
    std::string failure; // why, when Failed; when Done without a picture, why there is none
    // When Done: the measured size, nothing when that copy was not made; one entry per render
    // asked for, nothing where the picture does not decode.
    std::optional<PictureSize> measuredSize;
    std::vector<std::optional<Pixels>> renders;

    bool operator==(const PictureAnswer&) const = default;
};

// What the window accepts from a worker and what a worker makes at the most.
inline constexpr std::uint32_t maxRenders = 8;
inline constexpr std::uint32_t maxRenderSide = 4096;
inline constexpr std::uint32_t maxCacheCopies = 8;

// The largest answer the window reads for a request, so that a worker cannot make the window
// read without end.
std::size_t maxAnswerBytes(const PageRequest& request);
std::size_t maxAnswerBytes(const PictureRequest& request);

std::string encode(const PageRequest& request);
std::string encode(const PageAnswer& answer);
std::string encode(const PictureRequest& request);
std::string encode(const PictureAnswer& answer);

std::optional<PageRequest> decodePageRequest(std::string_view bytes);
std::optional<PageAnswer> decodePageAnswer(std::string_view bytes);
std::optional<PictureRequest> decodePictureRequest(std::string_view bytes);
std::optional<PictureAnswer> decodePictureAnswer(std::string_view bytes);
