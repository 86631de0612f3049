#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

// The most a worker reads as its request; a request is addresses and file names, far smaller.
inline constexpr std::size_t maxRequestBytes = 1u << 20;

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
