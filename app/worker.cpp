// pelmora-worker: the jobs the desktop program runs outside its own process.
//   pelmora-worker download ADDRESS
//       the response body on standard output, whatever the HTTP status; nothing when the
//       transfer failed
//   pelmora-worker download-converted ADDRESS FORMAT FILE
//       downloads the picture and writes it converted to FORMAT (1 BMP, 2 JPEG, 3 GIF, 4 TIFF,
//       5 PNG) to FILE; a failed download or conversion writes nothing
#include "download.h"
#include "transcode_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "download") == 0) {
        const std::string body = download(argv[2]);
        std::fwrite(body.data(), 1, body.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "download-converted") == 0) {
        const GbkText path = utf8ToGbk(argv[4]);
        transcodeImage(download(argv[2]), std::atoi(argv[3]), &path);
        return 0;
    }
    std::fprintf(stderr, "usage: pelmora-worker download ADDRESS | download-converted ADDRESS FORMAT FILE\n");
    return 2;
}
