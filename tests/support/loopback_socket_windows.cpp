#include "tests/support/loopback_socket.h"

// SIO_TCP_INFO is declared for Windows 10 1703 on; on an older system the call itself fails.
#undef NTDDI_VERSION
#define NTDDI_VERSION 0x0A000003 // NTDDI_WIN10_RS2
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace loopback_socket {

namespace {

[[noreturn]] void failWithWsaError(const char* what)
{
    throw std::system_error(WSAGetLastError(), std::system_category(), what);
}

SOCKET native(Socket socket) { return static_cast<SOCKET>(socket); }

bool passing(int error) { return error == WSAEWOULDBLOCK || error == WSAEINTR || error == WSAEINPROGRESS; }

void makeNonBlocking(SOCKET socket)
{
    u_long on = 1;
    ioctlsocket(socket, FIONBIO, &on);
}

SOCKET newTcpSocket()
{
    // Not inherited: the tests start worker processes while connections are open.
    const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET)
        failWithWsaError("socket");
    return socket;
}

sockaddr_in loopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

void prepareProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Never cleaned up: the sockets serve the whole test process.
        WSADATA data;
        if (const int error = WSAStartup(MAKEWORD(2, 2), &data); error != 0)
            throw std::system_error(error, std::system_category(), "WSAStartup");
        // An empty value removes the variable.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            _putenv_s(name, "");
    });
}

Socket boundLoopbackSocket(std::uint16_t& port)
{
    const SOCKET socket = newTcpSocket();
    sockaddr_in address = loopbackAddress(0);
    int length = sizeof address;
    // Exclusive, as a POSIX port is: no other socket can take the port over.
    BOOL exclusive = TRUE;
    setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int error = WSAGetLastError();
        closesocket(socket);
        throw std::system_error(error, std::system_category(), "bind");
    }
    port = ntohs(address.sin_port);
    return socket;
}

void startListening(Socket listener)
{
    if (listen(native(listener), SOMAXCONN) != 0)
        failWithWsaError("listen");
    // A client that left between the wait and the accept must not block the accepting thread.
    makeNonBlocking(native(listener));
}

Socket acceptConnection(Socket listener)
{
    const SOCKET connection = accept(native(listener), nullptr, nullptr);
    if (connection == INVALID_SOCKET)
        return none;
    SetHandleInformation(reinterpret_cast<HANDLE>(connection), HANDLE_FLAG_INHERIT, 0);
    makeNonBlocking(connection);
    return connection;
}

void closeSocket(Socket socket)
{
    if (socket != none)
        closesocket(native(socket));
}

// Windows has no pipe a socket wait can watch: a connected pair of loopback sockets stands in.
StopSignal makeStopSignal()
{
    std::uint16_t port = 0;
    const Socket listener = boundLoopbackSocket(port);
    StopSignal signal;
    try {
        if (listen(native(listener), 1) != 0)
            failWithWsaError("listen");
        signal.raiser = newTcpSocket();
        const sockaddr_in address = loopbackAddress(port);
        // A connection to a listening loopback socket completes at once, within the backlog.
        if (connect(native(signal.raiser), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            failWithWsaError("connect");
        const SOCKET accepted = accept(native(listener), nullptr, nullptr);
        if (accepted == INVALID_SOCKET)
            failWithWsaError("accept");
        SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
        signal.waitable = accepted;
    } catch (...) {
        closeSocket(listener);
        closeSignal(signal);
        throw;
    }
    closeSocket(listener);
    return signal;
}

void raise(const StopSignal& signal)
{
    // The byte is never read: the waitable end stays readable.
    const char stop = 's';
    send(native(signal.raiser), &stop, 1, 0);
}

void closeSignal(const StopSignal& signal)
{
    closeSocket(signal.waitable);
    closeSocket(signal.raiser);
}

Ready waitFor(Socket stop, Socket socket, bool forSending, int timeoutMs)
{
    WSAPOLLFD fds[2] = {{native(stop), POLLRDNORM, 0},
                        {native(socket), static_cast<SHORT>(forSending ? POLLWRNORM : POLLRDNORM), 0}};
    const ULONG count = socket != none ? 2 : 1;
    const int ready = WSAPoll(fds, count, timeoutMs);
    if (ready < 0 && WSAGetLastError() == WSAEINTR)
        return Ready::TimedOut; // the caller's deadline decides whether to wait on
    if (ready < 0 || fds[0].revents != 0)
        return Ready::Stopped;
    return count == 2 && fds[1].revents != 0 ? Ready::Socket : Ready::TimedOut;
}

std::ptrdiff_t receiveSome(Socket socket, char* buffer, std::size_t size)
{
    const int got = recv(native(socket), buffer, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
    if (got >= 0)
        return got;
    return passing(WSAGetLastError()) ? tryLater : connectionLost;
}

std::ptrdiff_t sendSome(Socket socket, const char* bytes, std::size_t size)
{
    const int sent = send(native(socket), bytes, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
    if (sent > 0)
        return sent;
    return sent == 0 || passing(WSAGetLastError()) ? tryLater : connectionLost;
}

void shutdownSending(Socket socket) { shutdown(native(socket), SD_SEND); }

// Windows tells the bytes in flight (sent, not yet acknowledged) through SIO_TCP_INFO, from
// Windows 10 1703 on; bytes still queued behind them it does not tell.
std::optional<std::size_t> unacknowledgedBytes(Socket socket)
{
    DWORD version = 0;
    TCP_INFO_v0 info{};
    DWORD returned = 0;
    if (WSAIoctl(native(socket), SIO_TCP_INFO, &version, sizeof version, &info, sizeof info, &returned, nullptr,
                 nullptr) != 0 ||
        returned < sizeof info)
        return std::nullopt;
    return info.BytesInFlight;
}

void resetOnClose(Socket socket)
{
    const linger abort{1, 0};
    setsockopt(native(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
}

} // namespace loopback_socket
