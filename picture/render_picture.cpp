#include "picture/render_picture.h"

#include "picture/decode_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <numeric>
#include <vector>

namespace {

// A pixel as the averaging adds it up: red, green and blue multiplied by the alpha, and the
// alpha, which runs from 0 (see-through) to 255 (opaque).
using Weighted = std::array<std::uint32_t, 4>;
using Sums = std::array<std::uint64_t, 4>;

// libgd's alpha, which runs from 0 (opaque) to 127 (see-through), as 255 to 0.
constexpr std::array<std::uint32_t, 128> alphaOfGd = [] {
    std::array<std::uint32_t, 128> table{};
    for (int gdAlpha = 0; gdAlpha < 128; ++gdAlpha)
        table[gdAlpha] = 255 - static_cast<std::uint32_t>((gdAlpha * 255 + gdAlphaMax / 2) / gdAlphaMax);
    return table;
}();

Weighted weighted(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    return {red * alpha, green * alpha, blue * alpha, alpha};
}

// A picture to shrink, one row of weighted pixels at a time.
class Source {
public:
    virtual ~Source() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void readRow(int y, std::vector<Weighted>& row) const = 0;
};

// A true-colour or a palette picture of libgd.
class GdSource final : public Source {
public:
    explicit GdSource(gdImagePtr picture) : picture_(picture) {}
    int width() const override { return gdImageSX(picture_); }
    int height() const override { return gdImageSY(picture_); }
    void readRow(int y, std::vector<Weighted>& row) const override
    {
        const int width = gdImageSX(picture_);
        if (gdImageTrueColor(picture_)) {
            const int* pixels = picture_->tpixels[y];
            for (int x = 0; x < width; ++x) {
                const int pixel = pixels[x];
                row[x] = weighted(gdTrueColorGetRed(pixel), gdTrueColorGetGreen(pixel), gdTrueColorGetBlue(pixel),
                                  alphaOfGd[gdTrueColorGetAlpha(pixel)]);
            }
            return;
        }
        const unsigned char* pixels = picture_->pixels[y];
        const int transparent = gdImageGetTransparent(picture_);
        for (int x = 0; x < width; ++x) {
            const int colour = pixels[x];
            row[x] = colour == transparent ? Weighted{}
                                           : weighted(picture_->red[colour], picture_->green[colour],
                                                      picture_->blue[colour], alphaOfGd[picture_->alpha[colour] & 127]);
        }
    }

private:
    gdImagePtr picture_;
};

// A render made before, as a smaller render's source.
class PixelsSource final : public Source {
public:
    explicit PixelsSource(const Pixels& pixels) : pixels_(pixels) {}
    int width() const override { return static_cast<int>(pixels_.size.width); }
    int height() const override { return static_cast<int>(pixels_.size.height); }
    void readRow(int y, std::vector<Weighted>& row) const override
    {
        const auto* in = reinterpret_cast<const unsigned char*>(pixels_.rgba.data()) +
                         static_cast<std::size_t>(y) * pixels_.size.width * 4;
        for (std::size_t x = 0; x < pixels_.size.width; ++x, in += 4)
            row[x] = weighted(in[0], in[1], in[2], in[3]);
    }

private:
    const Pixels& pixels_;
};

// Where a source pixel lands when `source` pixels shrink to `target` (target <= source): each
// source pixel is `target` units long and each target pixel `source` units, so a source pixel
// lies in target pixel `first`, or in it for `firstShare` units and in the next for the rest.
struct Landing {
    int first;
    std::uint32_t firstShare;
};

std::vector<Landing> landings(int source, int target)
{
    std::vector<Landing> out(static_cast<std::size_t>(source));
    for (int i = 0; i < source; ++i) {
        const std::int64_t start = std::int64_t{i} * target;
        const int first = static_cast<int>(start / source);
        const std::int64_t boundary = std::int64_t{first + 1} * source;
        out[i] = {first, static_cast<std::uint32_t>(std::min<std::int64_t>(boundary - start, target))};
    }
    return out;
}

// A row's sums stay below 2^32: 255 x 255 for a pixel times the source width (at most 16384),
// which the shares of one target pixel add up to.
void add(Weighted& sum, const Weighted& value, std::uint32_t share)
{
    for (int c = 0; c < 4; ++c)
        sum[c] += value[c] * share;
}

void add(Sums& sum, const Weighted& value, std::uint64_t share)
{
    for (int c = 0; c < 4; ++c)
        sum[c] += value[c] * share;
}

// Each target pixel is the average over the area it covers; the sums of a target pixel weigh
// sourceWidth x sourceHeight units in all. Rows are read one at a time and added to the one or
// two target rows they fall in.
std::optional<Pixels> shrink(const Source& source, PictureSize size)
{
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    Pixels pixels{size, {}};
    std::vector<Weighted> sourceRow, rowSums;
    std::vector<Sums> current, next;
    try {
        pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        sourceRow.resize(static_cast<std::size_t>(sourceWidth));
        rowSums.resize(static_cast<std::size_t>(width));
        current.resize(static_cast<std::size_t>(width));
        next.resize(static_cast<std::size_t>(width));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    const std::vector<Landing> across = landings(sourceWidth, width);
    const std::uint64_t wholeWeight = std::uint64_t(sourceWidth) * std::uint64_t(sourceHeight);

    const auto emit = [&](int y, const std::vector<Sums>& sums) {
        char* out = pixels.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const Sums& sum = sums[x];
            const std::uint64_t alpha = sum[3];
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<char>(alpha == 0 ? 0 : (sum[c] + alpha / 2) / alpha);
            *out++ = static_cast<char>((alpha + wholeWeight / 2) / wholeWeight);
        }
    };

    int currentY = 0;
    for (int sourceY = 0; sourceY < sourceHeight; ++sourceY) {
        source.readRow(sourceY, sourceRow);
        std::fill(rowSums.begin(), rowSums.end(), Weighted{});
        for (int x = 0; x < sourceWidth; ++x) {
            const Landing landing = across[x];
            add(rowSums[landing.first], sourceRow[x], landing.firstShare);
            if (landing.firstShare < static_cast<std::uint32_t>(width))
                add(rowSums[landing.first + 1], sourceRow[x], width - landing.firstShare);
        }
        const std::int64_t start = std::int64_t{sourceY} * height;
        const int y = static_cast<int>(start / sourceHeight);
        const auto firstShare = static_cast<std::uint64_t>(
            std::min<std::int64_t>(std::int64_t{y + 1} * sourceHeight - start, height));
        for (; currentY < y; ++currentY) {
            emit(currentY, current);
            current.swap(next);
            std::fill(next.begin(), next.end(), Sums{});
        }
        for (int x = 0; x < width; ++x) {
            add(current[x], rowSums[x], firstShare);
            if (firstShare < static_cast<std::uint64_t>(height))
                add(next[x], rowSums[x], height - firstShare);
        }
    }
    emit(currentY, current);
    return pixels;
}

// libgd's resampling, for a picture that grows on a side.
std::optional<Pixels> resample(gdImagePtr picture, PictureSize size)
{
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const GdImage target(gdImageCreateTrueColor(width, height));
    if (!target)
        return std::nullopt;
    // Each resampled pixel, alpha included, replaces the target's instead of being blended
    // onto its black.
    gdImageAlphaBlending(target.get(), 0);
    gdImageSaveAlpha(target.get(), 1);
    gdImageCopyResampled(target.get(), picture, 0, 0, 0, 0, width, height, gdImageSX(picture), gdImageSY(picture));

    Pixels pixels{size, {}};
    try {
        pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    char* out = pixels.rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int pixel = gdImageTrueColorPixel(target.get(), x, y);
            *out++ = static_cast<char>(gdTrueColorGetRed(pixel));
            *out++ = static_cast<char>(gdTrueColorGetGreen(pixel));
            *out++ = static_cast<char>(gdTrueColorGetBlue(pixel));
            *out++ = static_cast<char>(alphaOfGd[gdTrueColorGetAlpha(pixel)]);
        }
    }
    return pixels;
}

} // namespace

std::optional<Pixels> renderPicture(gdImagePtr picture, PictureSize size)
{
    if (size.width <= static_cast<std::uint32_t>(gdImageSX(picture)) && size.height <= static_cast<std::uint32_t>(gdImageSY(picture)))
        return shrink(GdSource(picture), size);
    return resample(picture, size);
}

std::vector<std::optional<Pixels>> renderPictures(gdImagePtr picture, const std::vector<PictureSize>& sizes)
{
    // The largest first; a smaller one is shrunk from the smallest render made so far that is
    // at least its size on both sides, far fewer pixels than the picture's.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::uint64_t{sizes[a].width} * sizes[a].height > std::uint64_t{sizes[b].width} * sizes[b].height;
    });
    std::vector<std::optional<Pixels>> pixels(sizes.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        const PictureSize size = sizes[order[at]];
        const Pixels* from = nullptr;
        for (std::size_t before = 0; before < at; ++before)
            if (const std::optional<Pixels>& made = pixels[order[before]];
                made && made->size.width >= size.width && made->size.height >= size.height)
                from = &*made;
        pixels[order[at]] = from != nullptr ? shrink(PixelsSource(*from), size) : renderPicture(picture, size);
    }
    return pixels;
}
