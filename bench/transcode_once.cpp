// pelmora-transcode-once INPUT FORMAT OUTPUT
// Converts one picture file the way the worker does, for timing the conversion as a whole
// process. Exits 0 when the conversion succeeded.
#include "picture/transcode_image.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pelmora-transcode-once INPUT FORMAT OUTPUT\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string source{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const std::filesystem::path output = argv[3];
    return transcodeImage(source, static_cast<PictureFormat>(std::atoi(argv[2])), &output) ? 0 : 1;
}
