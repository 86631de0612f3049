// pelmora-worker: the downloads the desktop program runs outside its own process.
//   pelmora-worker download ADDRESS
//       the response body on standard output, whatever the HTTP status; nothing when the
//       transfer failed
#include "web/download.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "download") == 0) {
        const std::string body = download(argv[2]);
        std::fwrite(body.data(), 1, body.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: pelmora-worker download ADDRESS\n");
    return 2;
}
