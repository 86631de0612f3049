#include "files/small_file.h"

#include "files/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    // Opening a FIFO for reading would wait for a writer; without blocking it returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {{}, fileFailureOfErrno(errno)};
    SmallFileRead read;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.failure = fileFailureOfErrno(errno);
    } else if (std::optional<FileFailure> refusal = notRegularFile(status.st_mode)) {
        read.failure = refusal;
    } else {
        // In pieces, so that a small file costs what it holds, not the limit.
        std::array<char, 64 * 1024> piece;
        while (read.bytes.size() <= limit) {
            const std::size_t wanted = std::min(piece.size(), limit + 1 - read.bytes.size());
            const ssize_t got = ::read(fd, piece.data(), wanted);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                read.failure = fileFailureOfErrno(errno);
                read.bytes.clear();
                break;
            }
            if (got == 0)
                break;
            read.bytes.append(piece.data(), static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return read;
}
