/*
 * Implements the socket layer over POSIX sockets and a pipe. Every descriptor it creates is
 * close-on-exec, and accepted connections are also non-blocking. A server binds a loopback socket,
 * listens, and then loops on waitFor with the stop pipe's read end, either accepting or moving
 * bytes. raise leaves that read end readable for good, so every later waitFor returns Stopped.
 * recv and send results are folded into a byte count or one of the header's three status values.
 */
#include "tests/support/loopback_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace loopback_socket {

namespace {

// errno is read at the throw, so no call may come between the failing one and this.
[[noreturn]] void failWithErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// EINTR counts with EAGAIN, so a call cut short by a signal reports tryLater rather than a lost
// connection.
bool passing(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

void prepareProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Both spellings are removed. unsetenv of a name that is not set does nothing.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    });
}

Socket boundLoopbackSocket(std::uint16_t& port)
{
    // SOCK_CLOEXEC is set in the same call that creates the socket, so no child started in between
    // can inherit it.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        failWithErrno("socket");
    // The port is left at zero, so bind takes any free port. getsockname then reads back the one
    // chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // errno is saved first, because close could overwrite it.
        const int error = errno;
        close(fd);
        throw std::system_error(error, std::generic_category(), "bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

void startListening(Socket listener)
{
    if (listen(listener, SOMAXCONN) != 0)
        failWithErrno("listen");
}

Socket acceptConnection(Socket listener)
{
    // Any failure maps to none, including EAGAIN when no connection is waiting.
    const int connection = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return connection < 0 ? none : connection;
}

void closeSocket(Socket socket)
{
    if (socket != none)
        close(socket);
}

StopSignal makeStopSignal()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        failWithErrno("pipe2");
    return {ends[0], ends[1]};
}

void raise(const StopSignal& signal)
{
    // The byte is never read: the read end stays readable.
    const char stop = 's';
    // The write is retried only after EINTR. Any other failure is ignored.
    while (write(signal.raiser, &stop, 1) < 0 && errno == EINTR) {
    }
}

void closeSignal(const StopSignal& signal)
{
    closeSocket(signal.waitable);
    closeSocket(signal.raiser);
}

Ready waitFor(Socket stop, Socket socket, bool forSending, int timeoutMs)
{
    pollfd fds[2] = {{stop, POLLIN, 0}, {socket, static_cast<short>(forSending ? POLLOUT : POLLIN), 0}};
    const nfds_t count = socket != none ? 2 : 1;
    const int ready = poll(fds, count, timeoutMs);
    // EINTR is reported as TimedOut, so the caller rechecks its own deadline instead of stopping.
    if (ready < 0 && errno == EINTR)
        return Ready::TimedOut; // the caller's deadline decides whether to wait on
    // Stop is checked first, so when both entries are ready, Stopped wins. Any other poll failure
    // also counts as a stop.
    if (ready < 0 || fds[0].revents != 0)
        return Ready::Stopped;
    return count == 2 && fds[1].revents != 0 ? Ready::Socket : Ready::TimedOut;
}

std::ptrdiff_t receiveSome(Socket socket, char* buffer, std::size_t size)
{
    const ssize_t got = recv(socket, buffer, size, 0);
    if (got >= 0)
        return got;
    return passing(errno) ? tryLater : connectionLost;
}

std::ptrdiff_t sendSome(Socket socket, const char* bytes, std::size_t size)
{
    // MSG_NOSIGNAL turns a send to a closed peer into EPIPE, which maps to connectionLost, instead
    // of a SIGPIPE that would end the process.
    const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
    if (sent > 0)
        return sent;
    return sent == 0 || passing(errno) ? tryLater : connectionLost;
}

void shutdownSending(Socket socket) { shutdown(socket, SHUT_WR); }

std::optional<std::size_t> unacknowledgedBytes(Socket socket)
{
    int unacknowledged = 0;
    // SIOCOUTQ counts every byte still in the send queue, both sent and unsent.
    if (ioctl(socket, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged < 0)
        return std::nullopt;
    return static_cast<std::size_t>(unacknowledged);
}

void resetOnClose(Socket socket)
{
    // Linger on with a zero timeout: close drops unsent data and sends a reset.
    const linger abort{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

} // namespace loopback_socket
