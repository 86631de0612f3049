// A stand-in for the picture worker in the tests of the cache copies written after the answer:
// it answers its picture request at once (Done, each render a see-through picture of its size),
// closes its output, then waits the number of milliseconds that ends the request's address
// ("picture-a/800" waits 800) and writes the address into each cache copy, whole or not at all.
#include "files/whole_file.h"
#include "jobs/worker_input.h"
#include "jobs/worker_protocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::optional<std::string> input = readRequestBytes();
    const std::optional<PictureRequest> request = input ? decodePictureRequest(*input) : std::nullopt;
    if (!request)
        return 2;
    PictureAnswer answer;
    answer.outcome = JobOutcome::Done;
    for (const PictureSize& size : request->renders)
        answer.renders.push_back(Pixels{size, std::string(std::size_t{size.width} * size.height * 4, '\0')});
    if (!writeAnswerBytes(encode(answer)) || std::fclose(stdout) != 0)
        return 1;
    const std::size_t slash = request->address.rfind('/');
    const long wait = std::strtol(request->address.c_str() + slash + 1, nullptr, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    for (const CacheCopy& copy : request->cacheCopies)
        writeWholeFile(cacheCopyPath(copy), request->address);
    return 0;
}
