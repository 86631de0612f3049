// pelmora-picture-quality REFERENCE CANDIDATE
// How close a converted picture is to its source: PSNR over the red, green and blue of every
// pixel (decibels; "lossless" when they are equal) and the mean SSIM of the luma (BT.601) over
// 8 x 8 windows every 4 pixels, with the usual constants (0.01 and 0.03 of 255). Both pictures
// are decoded as the picture worker decodes them and must be of one size.
#include "picture/decode_picture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, which is
// passed on to decodePicture like any other.
std::string readFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int pixelOf(gdImagePtr picture, int x, int y) { return gdImageGetTrueColorPixel(picture, x, y); }

double luma(int pixel)
{
    // Uses the BT.601 luma weights, which sum to 1. A pure red pixel (255, 0, 0) gives 0.299 × 255
    // = 76.245.
    return 0.299 * gdTrueColorGetRed(pixel) + 0.587 * gdTrueColorGetGreen(pixel) + 0.114 * gdTrueColorGetBlue(pixel);
}

double meanSsim(gdImagePtr a, gdImagePtr b)
{
    // Windows overlap by half, being 8 wide and stepping 4. A 16 x 16 picture has tops and lefts
    // at 0, 4 and 8, so it has 3 x 3 = 9 windows.
    constexpr int window = 8;
    constexpr int step = 4;
    // c1 is 2.55² = 6.5025 and c2 is 7.65² = 58.5225. They keep the ratio finite on flat windows,
    // where both means or both variances are 0.
    constexpr double c1 = (0.01 * 255) * (0.01 * 255);
    constexpr double c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0;
    int windows = 0;
    // Only windows that lie wholly inside the picture count, so a strip narrower than 8 pixels at
    // the right or bottom edge is left out. The bounds come from a alone; main has already checked
    // that b has the same size.
    for (int top = 0; top + window <= gdImageSY(a); top += step)
        for (int left = 0; left + window <= gdImageSX(a); left += step) {
            double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
            for (int y = top; y < top + window; ++y)
                for (int x = left; x < left + window; ++x) {
                    const double la = luma(pixelOf(a, x, y)), lb = luma(pixelOf(b, x, y));
                    sumA += la, sumB += lb, sumAA += la * la, sumBB += lb * lb, sumAB += la * lb;
                }
            const double n = window * window;
            const double meanA = sumA / n, meanB = sumB / n;
            // Variance and covariance come from the raw sums as mean of squares minus square of
            // mean, dividing by all 64 pixels.
            const double varA = sumAA / n - meanA * meanA, varB = sumBB / n - meanB * meanB;
            const double covariance = sumAB / n - meanA * meanB;
            // Two identical windows score exactly 1, because the means and variances match and
            // numerator and denominator become equal.
            total += ((2 * meanA * meanB + c1) * (2 * covariance + c2)) /
                     ((meanA * meanA + meanB * meanB + c1) * (varA + varB + c2));
            ++windows;
        }
    // A picture smaller than 8 pixels in either direction has no window at all and counts as a
    // perfect match, 1.
    return windows == 0 ? 1 : total / windows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelmora-picture-quality REFERENCE CANDIDATE\n");
        return 2;
    }
    const GdImage reference = decodePicture(readFile(argv[1]));
    const GdImage candidate = decodePicture(readFile(argv[2]));
    // Exits with status 1 when either file did not decode or the sizes differ, and with status 2
    // on a wrong argument count.
    if (!reference || !candidate || gdImageSX(reference.get()) != gdImageSX(candidate.get()) ||
        gdImageSY(reference.get()) != gdImageSY(candidate.get())) {
        std::fprintf(stderr, "pelmora-picture-quality: two pictures of one size are needed\n");
        return 1;
    }
    double squares = 0;
    for (int y = 0; y < gdImageSY(reference.get()); ++y)
        for (int x = 0; x < gdImageSX(reference.get()); ++x) {
            const int p = pixelOf(reference.get(), x, y), q = pixelOf(candidate.get(), x, y);
            const double red = gdTrueColorGetRed(p) - gdTrueColorGetRed(q);
            const double green = gdTrueColorGetGreen(p) - gdTrueColorGetGreen(q);
            const double blue = gdTrueColorGetBlue(p) - gdTrueColorGetBlue(q);
            squares += red * red + green * green + blue * blue;
        }
    // Averages over three channels per pixel. One channel off by 1 in a single pixel of a 10 x 10
    // picture gives 1/300.
    const double meanSquare = squares / (3.0 * gdImageSX(reference.get()) * gdImageSY(reference.get()));
    // Equal pictures would make 255²/0 infinite, so they print "lossless" instead of a number.
    if (meanSquare == 0)
        std::printf("PSNR lossless, SSIM %.4f\n", meanSsim(reference.get(), candidate.get()));
    else
        std::printf("PSNR %.2f dB, SSIM %.4f\n", 10 * std::log10(255.0 * 255.0 / meanSquare),
                    meanSsim(reference.get(), candidate.get()));
    return 0;
}
