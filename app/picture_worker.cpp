// pelmora-picture-worker: downloads a picture and converts it, outside the desktop program's
// process. A program of its own so that the plain downloads of pelmora-worker (start-up among
// them) do not load the image library and its codecs.
//   pelmora-picture-worker download-converted ADDRESS FORMAT FILE
//       writes the picture converted to FORMAT (1 BMP, 2 JPEG, 3 GIF, 4 TIFF, 5 PNG) to FILE;
//       a failed download or conversion writes nothing
#include "web/download.h"
#include "picture/transcode_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "download-converted") == 0) {
        const GbkText path = utf8ToGbk(argv[4]);
        transcodeImage(download(argv[2]), std::atoi(argv[3]), &path);
        return 0;
    }
    std::fprintf(stderr, "usage: pelmora-picture-worker download-converted ADDRESS FORMAT FILE\n");
    return 2;
}
