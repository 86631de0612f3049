#pragma once

// The socket layer under the tests' loopback server: what differs between POSIX sockets
// (loopback_socket_linux.cpp) and Winsock (loopback_socket_windows.cpp). Sockets handed out
// are not inherited by child processes, and connections are non-blocking.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace loopback_socket {

#ifdef _WIN32
using Socket = std::uintptr_t; // SOCKET
#else
using Socket = int;
#endif
inline constexpr Socket none = static_cast<Socket>(-1); // also INVALID_SOCKET

// Once per process: readies the sockets (Winsock) and removes the proxy variables
// (http_proxy and the like), so that clients in the process talk to the server directly.
void prepareProcess();

// A TCP socket bound to 127.0.0.1 at a port of the system's choice; throws std::system_error.
Socket boundLoopbackSocket(std::uint16_t& port);
// Throws std::system_error.
void startListening(Socket listener);
// A waiting connection, non-blocking; `none` when there was none to take.
Socket acceptConnection(Socket listener);
void closeSocket(Socket socket);

// A signal that, once raised, stays raised: `waitable` is readable from then on. Throws
// std::system_error.
struct StopSignal {
    Socket waitable = none;
    Socket raiser = none;
};
StopSignal makeStopSignal();
void raise(const StopSignal& signal);
void closeSignal(const StopSignal& signal);

enum class Ready { Stopped, Socket, TimedOut };
// Waits until `stop` is readable, `socket` (when not `none`) is readable or, with `forSending`,
// writable, or `timeoutMs` have passed (-1: no limit but the stop).
Ready waitFor(Socket stop, Socket socket, bool forSending, int timeoutMs);

// What a receive or a send did: bytes moved (> 0), or one of these.
inline constexpr std::ptrdiff_t peerClosed = 0;      // receive only
inline constexpr std::ptrdiff_t tryLater = -1;       // nothing can move now
inline constexpr std::ptrdiff_t connectionLost = -2; // the connection failed
std::ptrdiff_t receiveSome(Socket socket, char* buffer, std::size_t size);
std::ptrdiff_t sendSome(Socket socket, const char* bytes, std::size_t size);

void shutdownSending(Socket socket);
// Bytes handed to the system that the peer has not yet acknowledged; nothing where the system
// does not tell.
std::optional<std::size_t> unacknowledgedBytes(Socket socket);
// Makes the coming close end the connection with a reset.
void resetOnClose(Socket socket);

} // namespace loopback_socket
