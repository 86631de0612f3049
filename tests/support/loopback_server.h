#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/loopback_socket.h"

// An HTTP server for tests on 127.0.0.1 at a free port. It answers each request with the
// exact bytes a test registered for its path, so broken, partial, slow and missing answers
// are as easy as good ones, and it records every request it receives. A body of any length,
// even an endless one, can be generated while it is sent, costing the server no memory. One
// request per connection: after answering it closes the connection. It starts in the constructor and the
// destructor ends every thread and socket promptly, also for connections left hanging.
//
// So that clients in the test process talk to it directly, the first server of a process
// removes the proxy variables (http_proxy and the like) from the environment.
class LoopbackServer final {
public:
    // Holds answers back until the test lets them go, so that a test orders events by what
    // happened rather than by a pause: an answer with a gate is sent once the gate is open, or
    // never when the server stops first.
    class Gate {
    public:
        void open() { open_ = true; }
        bool isOpen() const { return open_; }

    private:
        std::atomic<bool> open_{false};
    };

    // What the server does with a request.
    struct Answer {
        enum class Ending {
            Send,               // send the bytes, then close
            CloseWithoutAnswer, // close the connection without a byte
            NeverAnswer,        // keep the connection open and silent until the client gives up
            StreamBody,         // send the bytes, then streamedBytes of the streamed pattern, then close
            StreamChunks,       // send the bytes, then chunks of the streamed pattern until the client leaves
            SendThenReset,      // send the bytes, then end the connection with a reset instead of a close
            SendThenHold,       // send the bytes, then keep the connection open and silent until the client gives up
        };
        std::string bytes;
        std::chrono::milliseconds delay{0}; // pause after reading the request
        Ending ending = Ending::Send;
        std::uint64_t streamedBytes = 0;
        std::shared_ptr<const Gate> gate; // when set, waited for before the delay
    };

    // One request as it arrived.
    struct Request {
        std::string head; // request line and headers, through the blank line
        std::string body; // the Content-Length bytes after the head
        std::string method;
        std::string target; // as on the request line: "/a/b?x=1"

        // The target without its query.
        std::string path() const;
        // The value of the first header of that name (any letter case), without surrounding
        // blanks; nothing when the request has no such header.
        std::optional<std::string> header(std::string_view name) const;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Registers the answer for a path ("/a") or a whole target with its query ("/a?x=1"),
    // replacing an earlier one. A whole target matches before its path. A request for a target
    // with no answer gets a plain 404.
    void serve(std::string_view target, Answer answer);
    void serve(std::string_view target, std::string bytes, std::chrono::milliseconds delay = {});
    void closeWithoutAnswer(std::string_view target);
    void neverAnswer(std::string_view target);

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path, which should start with "/".
    std::string url(std::string_view path) const;
    // An address on 127.0.0.1 whose port refuses connections for the server's whole life.
    std::string refusedUrl(std::string_view path = "/") const;

    // Every request received so far, in the order they were complete.
    std::vector<Request> requests() const;
    // Connections accepted so far, whether or not a request came through them.
    std::size_t connectionCount() const;
    // What each connection that ended before a whole request arrived sent, in the order they
    // ended; connections that sent nothing are left out. A TLS client shows here with its
    // handshake, which begins with the bytes 0x16 0x03.
    std::vector<std::string> strayOpenings() const;

    // "HTTP/1.1 200 OK" with Content-Type, Content-Length and "Connection: close".
    static std::string okAnswer(std::string_view body, std::string_view contentType = "text/html");
    // The same for any status line ("404 Not Found").
    static std::string statusAnswer(std::string_view status, std::string_view body,
                                    std::string_view contentType = "text/html");
    // A redirect to location with an empty body.
    static std::string redirectAnswer(std::string_view location, std::string_view status = "301 Moved Permanently");

    // A 200 answer of `length` bytes of the streamed pattern, its length announced or, without
    // Content-Length, ended by the close.
    static Answer streamedAnswer(std::uint64_t length, bool announceLength = true);
    // The answer, sent only once `gate` is open.
    static Answer heldAnswer(Answer answer, std::shared_ptr<const Gate> gate);
    // A 200 chunked answer whose chunks of the streamed pattern never end.
    static Answer endlessChunkedAnswer();
    // The first `length` bytes of the streamed pattern, for comparing with what arrived.
    static std::string streamedPattern(std::size_t length);

private:
    using Socket = loopback_socket::Socket;

    void acceptConnections();
    void handleConnection(Socket socket);
    // The request that came through the socket; nothing when none did, with what arrived in
    // `received`.
    std::optional<Request> readRequest(Socket socket, std::string& received);
    bool sendAll(Socket socket, std::string_view bytes);
    // Sends `length` bytes of the streamed pattern, as chunks when `chunked`; false when the
    // client left or the server is stopping.
    bool sendPattern(Socket socket, std::uint64_t length, bool chunked);
    void closeGracefully(Socket socket);
    void resetOnClose(Socket socket);
    void holdUntilClosed(Socket socket);
    // Waits until socket can be read or, with forSending, written (or just for time when socket
    // is loopback_socket::none). False when the server is stopping or the time ran out.
    bool waitFor(Socket socket, bool forSending, std::optional<std::chrono::milliseconds> timeout);
    // False when the server began to stop during the pause.
    bool pause(std::chrono::milliseconds duration);
    Answer answerFor(const Request& request) const;

    Socket listener_ = loopback_socket::none;
    Socket refuser_ = loopback_socket::none;
    loopback_socket::StopSignal stop_;
    std::uint16_t port_ = 0;
    std::uint16_t refusedPort_ = 0;

    mutable std::mutex mutex_;
    std::map<std::string, Answer, std::less<>> answers_;
    std::vector<Request> requests_;
    std::vector<std::string> strayOpenings_;
    std::vector<std::thread> connections_;
    std::size_t connectionCount_ = 0;
    std::thread acceptor_;
};
