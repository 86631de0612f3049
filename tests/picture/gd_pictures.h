#pragma once

#include "picture/image_header.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colourful pattern of the given size, encoded by libgd's own encoder for the container.
std::string encodeWithGd(ImageKind kind, int width, int height);

struct DecodedSize {
    int width = 0;
    int height = 0;
    bool operator==(const DecodedSize&) const = default;
};

// The size libgd's decoder for the container reads the bytes as; nothing when it refuses them.
std::optional<DecodedSize> decodeWithGd(ImageKind kind, std::string_view bytes);

// A valid all-black 1-bit greyscale PNG: a few kilobytes even at sizes libgd would need
// hundreds of megabytes to decode.
std::string blackPng(std::uint32_t width, std::uint32_t height);

// Overwrites bytes of an encoded picture in place (to make a header claim something else).
void putBigEndian16(std::string& bytes, std::size_t at, std::uint32_t value);
void putLittleEndian16(std::string& bytes, std::size_t at, std::uint32_t value);
