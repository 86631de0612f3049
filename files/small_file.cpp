#include "files/small_file.h"

#include "files/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    // Opening a FIFO for reading would wait for a writer; without blocking it returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {{}, std::strerror(errno)};
    SmallFileRead read;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.failure = std::strerror(errno);
    } else if (std::optional<std::string> refusal = notRegularFileReason(status.st_mode)) {
        read.failure = refusal;
    } else {
        read.bytes.resize(limit + 1);
        std::size_t filled = 0;
        while (filled < read.bytes.size()) {
            const ssize_t got = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                read.failure = std::strerror(errno);
                break;
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        read.bytes.resize(read.failure ? 0 : filled);
    }
    ::close(fd);
    return read;
}
