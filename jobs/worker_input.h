#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

// The most a worker reads as its request; a request is addresses and file names, far smaller.
inline constexpr std::size_t maxRequestBytes = 1u << 20;

// Standard input and output as bytes: Windows' C runtime would otherwise turn "\n" into "\r\n"
// and stop reading at a byte 26. Linux makes no such difference. Called before anything is read
// or written.
inline void useBinaryStandardStreams()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// A worker's request as it waits on standard input, read to its end; nothing when reading
// fails or there is more than maxRequestBytes.
inline std::optional<std::string> readRequestBytes()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        if (got > maxRequestBytes - bytes.size())
            return std::nullopt;
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            return std::ferror(stdin) ? std::nullopt : std::optional<std::string>(std::move(bytes));
    }
}

// Writes an encoded answer to standard output; false when it could not be written whole.
inline bool writeAnswerBytes(const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}
