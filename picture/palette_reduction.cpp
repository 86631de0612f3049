/*
 * Reduces a true-colour libgd picture to a palette of at most maxColours colours plus an index for
 * every pixel, row by row. When the pixels not marked clear hold no more than maxColours distinct
 * colours, the palette is exactly those colours. Otherwise the pixels are counted into a histogram
 * of cells. A median cut that keeps squared error low splits the cells' means into boxes, and four
 * k-means rounds refine the box means. NearestColour then maps each pixel to its nearest colour,
 * caching for each cell the colours that can win. Clear pixels take index maxColours.
 */
#include "picture/palette_reduction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace {

using Colour = PalettePicture::Colour;

// Each channel keeps its top 5 bits: 32 levels and 32 * 32 * 32 = 32 768 cells.
constexpr int levelBits = 5;
constexpr int levels = 1 << levelBits;
constexpr int cellCount = levels * levels * levels;

// Packs the red, green and blue levels into one index, red highest: (200, 100, 50) gives levels
// 25, 12 and 6, so 25 * 1024 + 12 * 32 + 6 = 25 990.
int cellOf(int red, int green, int blue)
{
    return ((red >> (8 - levelBits)) << (2 * levelBits)) | ((green >> (8 - levelBits)) << levelBits) |
           (blue >> (8 - levelBits));
}

// The pixels of one histogram cell: how many, and the sums that give their mean and their
// squared error.
struct Cell {
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sum{};
    // The sum over the cell's pixels of red² + green² + blue², all three channels together.
    std::uint64_t squares = 0;
};

// A used cell's mean colour, weighted by its pixel count; left zero for empty cells.
struct Mean {
    std::array<double, 3> value{};
    double weight = 0;
};

// A box of the median cut: some cells, their weight, sum and squared error.
struct Box {
    std::vector<int> cells;
    double weight = 0;
    std::array<double, 3> sum{};
    double error = 0;
};

// The sum of squared distances to the mean, Σx² − (Σx)²/n over the channels. One channel holding 0
// and 2 gives 4 − 2²/2 = 2, which is 1² + 1². An empty box counts as no error rather than dividing
// by zero.
double squaredError(double weight, const std::array<double, 3>& sum, double squares)
{
    return weight == 0 ? 0 : squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / weight;
}

// Totals the box's cells from the histogram and takes over the cell list.
Box boxOf(std::vector<int> cells, const std::vector<Cell>& histogram)
{
    Box box;
    double squares = 0;
    for (int index : cells) {
        const Cell& cell = histogram[index];
        box.weight += static_cast<double>(cell.count);
        for (int c = 0; c < 3; ++c)
            box.sum[c] += static_cast<double>(cell.sum[c]);
        squares += static_cast<double>(cell.squares);
    }
    box.error = squaredError(box.weight, box.sum, squares);
    box.cells = std::move(cells);
    return box;
}

// Cuts the box along each channel in turn where the two halves' squared error is least, and
// keeps the best cut; false when the box holds one cell.
bool cutBox(const Box& box, const std::vector<Cell>& histogram, const std::vector<Mean>& means, Box& first, Box& second)
{
    // For each channel the cells are sorted by their means. Running sums give the lower half, and
    // the box's totals minus them give the upper half. Stopping one short of the end leaves at
    // least one cell in each half. On a tie the earlier cut is kept.
    if (box.cells.size() < 2)
        return false;
    double bestError = std::numeric_limits<double>::infinity();
    std::vector<int> best;
    std::size_t bestAt = 0;
    std::vector<int> order = box.cells;
    for (int channel = 0; channel < 3; ++channel) {
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return means[a].value[channel] < means[b].value[channel]; });
        double weight = 0, squares = 0;
        std::array<double, 3> sum{};
        double totalSquares = 0;
        for (int index : order)
            totalSquares += static_cast<double>(histogram[index].squares);
        for (std::size_t at = 0; at + 1 < order.size(); ++at) {
            const Cell& cell = histogram[order[at]];
            weight += static_cast<double>(cell.count);
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<double>(cell.sum[c]);
            squares += static_cast<double>(cell.squares);
            const std::array<double, 3> rest{box.sum[0] - sum[0], box.sum[1] - sum[1], box.sum[2] - sum[2]};
            const double error = squaredError(weight, sum, squares) +
                                 squaredError(box.weight - weight, rest, totalSquares - squares);
            if (error < bestError) {
                bestError = error;
                // The whole order is kept, since the next channel sorts it again.
                best = order;
                bestAt = at + 1;
            }
        }
    }
    first = boxOf(std::vector<int>(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(bestAt)), histogram);
    second = boxOf(std::vector<int>(best.begin() + static_cast<std::ptrdiff_t>(bestAt), best.end()), histogram);
    return true;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double red = a[0] - b[0], green = a[1] - b[1], blue = a[2] - b[2];
    return red * red + green * green + blue * blue;
}

// The palette from the histogram: a median cut into `size` boxes, then k-means rounds on the
// cells' means.
std::vector<std::array<double, 3>> choosePalette(const std::vector<Cell>& histogram, int size)
{
    // Only cells holding pixels get a mean and enter `used`, in cell order.
    std::vector<Mean> means(histogram.size());
    std::vector<int> used;
    for (int index = 0; index < static_cast<int>(histogram.size()); ++index) {
        const Cell& cell = histogram[index];
        if (cell.count == 0)
            continue;
        used.push_back(index);
        means[index].weight = static_cast<double>(cell.count);
        for (int c = 0; c < 3; ++c)
            means[index].value[c] = static_cast<double>(cell.sum[c]) / means[index].weight;
    }
    // Begins with one box of every used cell.
    std::vector<Box> boxes{boxOf(used, histogram)};
    while (static_cast<int>(boxes.size()) < size) {
        // The box with the largest error is cut next. Single-cell boxes rank below all others, so
        // one is picked only when no box can be cut; the loop then stops with fewer than `size`
        // colours.
        const auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.cells.size() < 2 ? -1 : a.error) < (b.cells.size() < 2 ? -1 : b.error);
        });
        Box first, second;
        if (!cutBox(*worst, histogram, means, first, second))
            break;
        *worst = std::move(first);
        boxes.push_back(std::move(second));
    }
    std::vector<std::array<double, 3>> palette;
    // Each colour starts as its box's mean. Every box holds at least one used cell, so its weight
    // is above zero.
    for (const Box& box : boxes)
        palette.push_back({box.sum[0] / box.weight, box.sum[1] / box.weight, box.sum[2] / box.weight});

    // k-means: each cell's pixels go to the colour nearest their mean, each colour moves to the
    // mean of its pixels.
    for (int round = 0; round < 4; ++round) {
        // Whole cells are assigned, by their mean and weighted by their pixel count; slot 3 of
        // each sum holds that weight.
        std::vector<std::array<double, 4>> sums(palette.size());
        for (int index : used) {
            const Mean& mean = means[index];
            // On equal distance the lower palette index wins.
            std::size_t nearest = 0;
            double nearestDistance = std::numeric_limits<double>::infinity();
            for (std::size_t p = 0; p < palette.size(); ++p) {
                const double d = distance(mean.value, palette[p]);
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = p;
                }
            }
            for (int c = 0; c < 3; ++c)
                sums[nearest][c] += mean.value[c] * mean.weight;
            sums[nearest][3] += mean.weight;
        }
        // A colour that no cell chose keeps its place.
        for (std::size_t p = 0; p < palette.size(); ++p)
            if (sums[p][3] > 0)
                palette[p] = {sums[p][0] / sums[p][3], sums[p][1] / sums[p][3], sums[p][2] / sums[p][3]};
    }
    return palette;
}

// The nearest palette colour of every colour, searched among the colours that can be nearest
// to anything in the colour's histogram cell, which are found once a cell.
class NearestColour {
public:
    // One candidate list per histogram cell, filled on the first lookup in that cell. The palette
    // is held by reference and must outlive this object unchanged, because the lists index into
    // it.
    explicit NearestColour(const std::vector<Colour>& palette) : palette_(palette), candidates_(cellCount) {}

    std::uint8_t operator()(int red, int green, int blue)
    {
        std::vector<Candidate>& near = candidates_[cellOf(red, green, blue)];
        // A computed list always holds the colour with the smallest farthest distance, since that
        // colour's nearest distance cannot exceed the bound.
        if (near.empty())
            near = candidatesFor(red, green, blue);
        // The first candidate always beats the starting maximum; on equal distance the one met
        // first is kept.
        std::uint8_t nearest = near[0].index;
        int nearestDistance = std::numeric_limits<int>::max();
        for (const Candidate& candidate : near) {
            // The rest lie at least this far from anything in the cell.
            if (candidate.cellDistance >= nearestDistance)
                break;
            const Colour& colour = palette_[candidate.index];
            const int r = red - colour.red, g = green - colour.green, b = blue - colour.blue;
            const int d = r * r + g * g + b * b;
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = candidate.index;
            }
        }
        return nearest;
    }

private:
    struct Candidate {
        int cellDistance; // squared, from the colour to the nearest point of the cell
        std::uint8_t index;
    };

    // Every palette colour whose nearest point of the cell is no farther than the farthest
    // point of the cell from the colour that is nearest in that sense, the nearest first.
    std::vector<Candidate> candidatesFor(int red, int green, int blue) const
    {
        // The cell spans `side` = 8 values a channel from `low`: red 200 gives 200 to 207. A
        // colour with red 220 is 13 from the cell's nearest point and 20 from its farthest, adding
        // 169 and 400. Some colour lies within `bound` of every point of the cell, so a colour
        // whose nearest distance exceeds it can never be the nearest.
        constexpr int side = 1 << (8 - levelBits);
        const std::array<int, 3> low{red & ~(side - 1), green & ~(side - 1), blue & ~(side - 1)};
        std::vector<int> nearest(palette_.size()), farthest(palette_.size());
        int bound = std::numeric_limits<int>::max();
        for (std::size_t p = 0; p < palette_.size(); ++p) {
            const std::array<int, 3> colour{palette_[p].red, palette_[p].green, palette_[p].blue};
            int near = 0, far = 0;
            for (int c = 0; c < 3; ++c) {
                const int high = low[c] + side - 1;
                const int inside = std::clamp(colour[c], low[c], high);
                near += (colour[c] - inside) * (colour[c] - inside);
                const int across = std::max(std::abs(colour[c] - low[c]), std::abs(colour[c] - high));
                far += across * across;
            }
            nearest[p] = near;
            farthest[p] = far;
            bound = std::min(bound, far);
        }
        std::vector<Candidate> candidates;
        for (std::size_t p = 0; p < palette_.size(); ++p)
            if (nearest[p] <= bound)
                candidates.push_back({nearest[p], static_cast<std::uint8_t>(p)});
        // Sorted nearest first so that the lookup can stop early.
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.cellDistance < b.cellDistance; });
        return candidates;
    }

    const std::vector<Colour>& palette_;
    std::vector<std::vector<Candidate>> candidates_;
};

// Rounds to the nearest integer within 0 to 255: 127.6 gives 128.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0)); }

} // namespace

PalettePicture reduceColours(gdImagePtr picture, int maxColours, const std::vector<bool>& isClear)
{
    // `isClear` is either empty, meaning no pixel is clear, or one flag per pixel in row order.
    const int width = gdImageSX(picture);
    const int height = gdImageSY(picture);
    const auto clear = [&](int x, int y) {
        return !isClear.empty() && isClear[static_cast<std::size_t>(y) * width + x];
    };
    PalettePicture reduced;
    reduced.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));

    // Few enough colours: the palette is exactly them.
    std::unordered_map<int, std::uint8_t> exact;
    // Counting stops once the set holds one colour more than maxColours, which already rules this
    // path out. The mask drops libgd's alpha bits, so colours that differ only in alpha count as
    // one.
    for (int y = 0; y < height && static_cast<int>(exact.size()) <= maxColours; ++y)
        for (int x = 0; x < width && static_cast<int>(exact.size()) <= maxColours; ++x)
            if (!clear(x, y))
                exact.try_emplace(gdImageTrueColorPixel(picture, x, y) & 0xFFFFFF, 0);
    if (static_cast<int>(exact.size()) <= maxColours) {
        // Palette order follows the map's iteration order, which is unspecified.
        for (auto& [colour, index] : exact) {
            index = static_cast<std::uint8_t>(reduced.palette.size());
            reduced.palette.push_back({static_cast<std::uint8_t>(gdTrueColorGetRed(colour)),
                                       static_cast<std::uint8_t>(gdTrueColorGetGreen(colour)),
                                       static_cast<std::uint8_t>(gdTrueColorGetBlue(colour))});
        }
        // Clear pixels take index maxColours, which lies past every palette entry.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reduced.indices[static_cast<std::size_t>(y) * width + x] =
                    clear(x, y) ? static_cast<std::uint8_t>(maxColours)
                                : exact.at(gdImageTrueColorPixel(picture, x, y) & 0xFFFFFF);
        return reduced;
    }

    // Reached only when the non-clear pixels hold more than maxColours colours.
    std::vector<Cell> histogram(cellCount);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (clear(x, y))
                continue;
            const int pixel = gdImageTrueColorPixel(picture, x, y);
            const int red = gdTrueColorGetRed(pixel), green = gdTrueColorGetGreen(pixel), blue = gdTrueColorGetBlue(pixel);
            Cell& cell = histogram[cellOf(red, green, blue)];
            ++cell.count;
            cell.sum[0] += red;
            cell.sum[1] += green;
            cell.sum[2] += blue;
            // At most 3 * 255² = 195 075 per pixel, well within int before it is widened.
            cell.squares += static_cast<std::uint64_t>(red * red + green * green + blue * blue);
        }
    for (const std::array<double, 3>& colour : choosePalette(histogram, maxColours))
        reduced.palette.push_back({channel(colour[0]), channel(colour[1]), channel(colour[2])});

    // Holds a reference to reduced.palette, which does not change after this point.
    NearestColour nearest(reduced.palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int pixel = gdImageTrueColorPixel(picture, x, y);
            reduced.indices[static_cast<std::size_t>(y) * width + x] =
                clear(x, y) ? static_cast<std::uint8_t>(maxColours)
                            : nearest(gdTrueColorGetRed(pixel), gdTrueColorGetGreen(pixel), gdTrueColorGetBlue(pixel));
        }
    return reduced;
}
