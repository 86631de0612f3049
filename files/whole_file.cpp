#include "files/whole_file.h"

#include "files/file_kind.h"
#include "files/plain_relative_path.h"
#include "files/temporary_name.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

FileFailure reasonOf(int error) { return fileFailureOfErrno(error); }

// A descriptor closed when it goes.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Closes it now, for the error close may report.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

bool fillRandom(std::array<unsigned char, 12>& bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno != EINTR)
            return false;
        if (got > 0)
            filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Why an existing regular file is not to be replaced: its owner made it read-only, or this user
// may not write it (another's file, an access list). The rename would replace it all the same,
// since that asks only for the folder's permission; as root, only the mode says no.
std::optional<FileFailure> notToReplace(int folder, const std::string& name, const struct stat& existing)
{
    if ((existing.st_mode & S_IWUSR) == 0)
        return FileFailure{FileProblem::ReadOnlyFile, "it is read-only"};
    if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == EACCES || errno == EPERM)
            return FileFailure{FileProblem::NoPermission, "this user may not write it"};
        return reasonOf(errno);
    }
    return std::nullopt;
}

// The file `name` in the open folder, written whole or not at all.
std::optional<FileFailure> writeInFolder(int folder, const std::string& name, std::string_view bytes)
{
    struct stat existing{};
    bool replacesFile = false;
    if (fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (std::optional<FileFailure> refusal = notRegularFile(existing.st_mode))
            return refusal;
        replacesFile = S_ISREG(existing.st_mode);
        if (replacesFile)
            if (std::optional<FileFailure> refusal = notToReplace(folder, name, existing))
                return refusal;
    } else if (errno != ENOENT) {
        return reasonOf(errno);
    }

    // A new file gets 0666 less the umask from the system, as any new file does; one that takes
    // the place of a file is readable by the owner alone until it has that file's mode.
    std::string temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
        std::array<unsigned char, 12> random{};
        if (!fillRandom(random))
            return reasonOf(errno);
        temporary = temporaryFileName(random);
        file = Descriptor(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 replacesFile ? 0600 : 0666));
        if (file.get() < 0 && errno != EEXIST)
            return reasonOf(errno);
    }
    if (file.get() < 0)
        return reasonOf(EEXIST);

    const bool written = writeAll(file.get(), bytes)
        && (!replacesFile || fchmod(file.get(), existing.st_mode & 0777) == 0) && fsync(file.get()) == 0
        && file.close() == 0 && renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    if (!written) {
        const int error = errno;
        unlinkat(folder, temporary.c_str(), 0);
        return reasonOf(error);
    }
    return std::nullopt;
}

Descriptor openFolder(const std::filesystem::path& folder)
{
    return Descriptor(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The failure at a folder on the way, its path in front of the reason.
FileFailure atFolder(const std::filesystem::path& walked, FileFailure failure)
{
    failure.reason = walked.string() + ": " + failure.reason;
    return failure;
}

} // namespace

std::optional<FileFailure> writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    const std::filesystem::path name = target.filename();
    if (name.empty())
        return target.empty() ? FileFailure{FileProblem::Other, "the file name is empty"}
                              : FileFailure{FileProblem::Folder, "the path ends in a folder, not a file name"};
    const Descriptor folder = openFolder(target.parent_path());
    if (folder.get() < 0)
        return reasonOf(errno);
    return writeInFolder(folder.get(), name.native(), bytes);
}

std::optional<FileFailure> writeWholeFileWithin(const std::filesystem::path& folder,
                                                const std::filesystem::path& relative, std::string_view bytes)
{
    if (!isPlainRelativePath(relative))
        return FileFailure{FileProblem::Other, relative.string() + " is not a path inside the folder"};
    Descriptor current = openFolder(folder);
    if (current.get() < 0)
        return reasonOf(errno);
    std::filesystem::path walked;
    for (const std::filesystem::path& part : relative.parent_path()) {
        walked /= part;
        if (mkdirat(current.get(), part.c_str(), 0777) != 0 && errno != EEXIST)
            return atFolder(walked, reasonOf(errno));
        Descriptor next(openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            const int error = errno;
            struct stat found{};
            if (fstatat(current.get(), part.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(found.st_mode))
                return FileFailure{FileProblem::Other, walked.string() + " is a symbolic link, not a folder"};
            return atFolder(walked, reasonOf(error));
        }
        current = std::move(next);
    }
    return writeInFolder(current.get(), relative.filename().native(), bytes);
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
