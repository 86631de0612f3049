/*
 * Serves HTTP on loopback for tests. The constructor binds a listening socket and a second socket
 * that never listens, then starts an acceptor thread. That thread starts one thread per
 * connection. Each connection thread reads one request, looks up the Answer registered for its
 * target and records the request. It then waits for the gate and the delay, carries out the
 * answer's ending and closes the socket. mutex_ guards the answers, the recorded requests, the
 * stray openings and the connection count. Every wait goes through waitFor with the stop signal,
 * so raising that signal in the destructor ends all the threads.
 */
#include "tests/support/loopback_server.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

using loopback_socket::Socket;

namespace {

// These limits bound what a client can make the server buffer. A longer head, or a larger
// Content-Length, drops the request and it is kept as a stray opening.
constexpr std::size_t maxHeadBytes = 1 << 20;
constexpr std::size_t maxBodyBytes = 64 << 20;
// This bounds how long closeGracefully drains a connection and how long resetOnClose waits for
// acknowledgement.
constexpr std::chrono::milliseconds drainTime{1000};
// This is the size of each send of the streamed pattern, and the size of each chunk when the
// pattern is chunked.
constexpr std::size_t streamPiece = 1 << 16;

// Byte `at` of the streamed pattern: it does not repeat within 16 MiB, so that a lost or
// repeated piece shows.
char patternByte(std::uint64_t at) { return static_cast<char>((at * 131 + (at >> 8) * 7 + (at >> 16)) & 0xFF); }

// Only ASCII letters are lowered, independent of the locale, which is enough for header names and
// tokens.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    // ranges::equal also compares lengths, so a prefix such as "Content-Len" does not match
    // "Content-Length".
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text)
{
    // Text of only blanks gives an empty view; otherwise " 12 \t" gives "12".
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// Without '?', find gives npos and the whole target is kept; "/a?x=1" gives "/a".
std::string LoopbackServer::Request::path() const { return target.substr(0, target.find('?')); }

std::optional<std::string> LoopbackServer::Request::header(std::string_view name) const
{
    // The request line is skipped, and without any CRLF there are no headers to search. Lines
    // without a colon, such as the final empty one, are passed over, and the first matching header
    // wins.
    const auto requestLineEnd = head.find("\r\n");
    std::string_view rest(head);
    rest.remove_prefix(requestLineEnd == std::string::npos ? rest.size() : requestLineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && sameName(line.substr(0, colon), name))
            return std::string(trimmed(line.substr(colon + 1)));
    }
    return std::nullopt;
}

LoopbackServer::LoopbackServer()
{
    loopback_socket::prepareProcess();
    // A throwing constructor does not run the destructor, so the sockets opened so far are closed
    // here before the exception is rethrown.
    try {
        listener_ = loopback_socket::boundLoopbackSocket(port_);
        loopback_socket::startListening(listener_);
        // Bound but never listening: connections to its port are refused.
        refuser_ = loopback_socket::boundLoopbackSocket(refusedPort_);
        stop_ = loopback_socket::makeStopSignal();
    } catch (...) {
        loopback_socket::closeSocket(listener_);
        loopback_socket::closeSocket(refuser_);
        throw;
    }
    // The acceptor starts last so that every socket and the stop signal it uses already exist.
    acceptor_ = std::thread([this] { acceptConnections(); });
}

LoopbackServer::~LoopbackServer()
{
    // The signal stays raised from now on, which ends every wait of every thread.
    loopback_socket::raise(stop_);
    // The acceptor is the only thread that appends to connections_. It is joined first, so the
    // list is complete and no longer changes while it is walked without the lock.
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    // Sockets are closed only after every thread has been joined, so no thread still waits on one.
    loopback_socket::closeSocket(listener_);
    loopback_socket::closeSocket(refuser_);
    loopback_socket::closeSignal(stop_);
}

void LoopbackServer::serve(std::string_view target, Answer answer)
{
    const std::lock_guard lock(mutex_);
    // insert_or_assign makes a later registration for the same target replace the earlier one.
    answers_.insert_or_assign(std::string(target), std::move(answer));
}

void LoopbackServer::serve(std::string_view target, std::string bytes, std::chrono::milliseconds delay)
{
    serve(target, Answer{std::move(bytes), delay, Answer::Ending::Send});
}

void LoopbackServer::closeWithoutAnswer(std::string_view target)
{
    serve(target, Answer{{}, {}, Answer::Ending::CloseWithoutAnswer});
}

void LoopbackServer::neverAnswer(std::string_view target) { serve(target, Answer{{}, {}, Answer::Ending::NeverAnswer}); }

std::string LoopbackServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LoopbackServer::refusedUrl(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(refusedPort_) + std::string(path);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const
{
    const std::lock_guard lock(mutex_);
    // A copy is returned under the lock, so the caller can read it while connection threads keep
    // appending.
    return requests_;
}

std::size_t LoopbackServer::connectionCount() const
{
    const std::lock_guard lock(mutex_);
    return connectionCount_;
}

std::vector<std::string> LoopbackServer::strayOpenings() const
{
    const std::lock_guard lock(mutex_);
    return strayOpenings_;
}

std::string LoopbackServer::okAnswer(std::string_view body, std::string_view contentType)
{
    return statusAnswer("200 OK", body, contentType);
}

std::string LoopbackServer::statusAnswer(std::string_view status, std::string_view body, std::string_view contentType)
{
    // For okAnswer("hi"), this gives "HTTP/1.1 200 OK", the content type, "Content-Length: 2" and
    // "Connection: close", then a blank line and "hi".
    std::string answer = "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: " + std::string(contentType) +
                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += body;
    return answer;
}

std::string LoopbackServer::redirectAnswer(std::string_view location, std::string_view status)
{
    return "HTTP/1.1 " + std::string(status) + "\r\nLocation: " + std::string(location) +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

LoopbackServer::Answer LoopbackServer::streamedAnswer(std::uint64_t length, bool announceLength)
{
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    // Without Content-Length, the client can tell the end of the body only from the close.
    if (announceLength)
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    // bytes holds only the head; the body is generated from streamedBytes while it is being sent.
    return Answer{std::move(head), {}, Answer::Ending::StreamBody, length};
}

LoopbackServer::Answer LoopbackServer::heldAnswer(Answer answer, std::shared_ptr<const Gate> gate)
{
    answer.gate = std::move(gate);
    return answer;
}

LoopbackServer::Answer LoopbackServer::endlessChunkedAnswer()
{
    return Answer{"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n",
                  {},
                  Answer::Ending::StreamChunks};
}

std::string LoopbackServer::streamedPattern(std::size_t length)
{
    // This uses the same patternByte as sendPattern, counted from offset 0, so it equals what a
    // client received.
    std::string pattern(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        pattern[i] = patternByte(i);
    return pattern;
}

bool LoopbackServer::waitFor(Socket socket, bool forSending, std::optional<std::chrono::milliseconds> timeout)
{
    // Without a timeout, the deadline is never read.
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
    for (;;) {
        int waitMs = -1;
        if (timeout) {
            // Rounding up makes 0.4 ms left into a wait of 1 ms rather than 0, and a deadline
            // already passed is clamped to 0. Without a timeout, -1 is passed.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        switch (loopback_socket::waitFor(stop_.waitable, socket, forSending, waitMs)) {
        case loopback_socket::Ready::Socket:
            return true;
        case loopback_socket::Ready::Stopped:
            return false;
        case loopback_socket::Ready::TimedOut:
            // An early wake before the deadline, or any time-out when there is no limit, simply
            // waits again.
            if (timeout && std::chrono::steady_clock::now() >= deadline)
                return false;
            break;
        }
    }
}

bool LoopbackServer::pause(std::chrono::milliseconds duration)
{
    // With no socket this waits only for the time or the stop signal. waitFor returns false in
    // both cases, so a zero-length check of the signal tells them apart.
    waitFor(loopback_socket::none, false, duration);
    return loopback_socket::waitFor(stop_.waitable, loopback_socket::none, false, 0) != loopback_socket::Ready::Stopped;
}

void LoopbackServer::acceptConnections()
{
    // Without a timeout, waitFor returns false only when stopping, which ends the accepting.
    while (waitFor(listener_, false, std::nullopt)) {
        const Socket connection = loopback_socket::acceptConnection(listener_);
        if (connection == loopback_socket::none)
            continue; // the client left already, or a passing shortage: keep serving
        {
            const std::lock_guard lock(mutex_);
            // The count is raised before the thread starts, so connections that never send a
            // request are counted too.
            ++connectionCount_;
        }
        // The thread closes its socket itself after handling, whichever ending the answer had.
        connections_.emplace_back([this, connection] {
            handleConnection(connection);
            loopback_socket::closeSocket(connection);
        });
    }
}

void LoopbackServer::handleConnection(Socket socket)
{
    std::string received;
    // received is filled even when no whole request arrives, so what came is kept as a stray
    // opening.
    std::optional<Request> request = readRequest(socket, received);
    if (!request) {
        if (!received.empty()) {
            const std::lock_guard lock(mutex_);
            strayOpenings_.push_back(std::move(received));
        }
        return;
    }
    // The answer must be looked up before the request is moved into requests_, because the move
    // empties its target.
    const Answer answer = answerFor(*request);
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(*request));
    }
    // The gate is polled every 2 ms. When the server stops first, the answer is dropped and the
    // socket is closed.
    while (answer.gate && !answer.gate->isOpen())
        if (!pause(std::chrono::milliseconds(2)))
            return;
    if (answer.delay.count() > 0 && !pause(answer.delay))
        return;
    switch (answer.ending) {
    case Answer::Ending::Send:
        // The graceful close happens only after a complete send; otherwise the thread just closes
        // the socket.
        if (sendAll(socket, answer.bytes))
            closeGracefully(socket);
        return;
    case Answer::Ending::CloseWithoutAnswer:
        return;
    case Answer::Ending::NeverAnswer:
        holdUntilClosed(socket);
        return;
    case Answer::Ending::StreamBody:
        if (sendAll(socket, answer.bytes) && sendPattern(socket, answer.streamedBytes, false))
            closeGracefully(socket);
        return;
    case Answer::Ending::StreamChunks:
        // UINT64_MAX is not reached in practice. Sending ends when sendAll fails because the
        // client left or the server is stopping, and no closing zero-size chunk is ever sent.
        if (sendAll(socket, answer.bytes))
            sendPattern(socket, UINT64_MAX, true);
        return;
    case Answer::Ending::SendThenReset:
        if (sendAll(socket, answer.bytes))
            resetOnClose(socket);
        return;
    case Answer::Ending::SendThenHold:
        if (sendAll(socket, answer.bytes))
            holdUntilClosed(socket);
        return;
    }
}

std::optional<LoopbackServer::Request> LoopbackServer::readRequest(Socket socket, std::string& received)
{
    // headEnd stays npos until the blank line is seen. wanted is replaced by the real length once
    // the head is parsed.
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = maxHeadBytes;
    bool continueSent = false;
    char buffer[16384];
    Request request;
    for (;;) {
        // The head is parsed only once. For "GET /a HTTP/1.1\r\n\r\n", find gives 15 and headEnd
        // becomes 19.
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
            headEnd += 4;
            request.head = received.substr(0, headEnd);
            const std::string_view line(request.head.data(), request.head.find("\r\n"));
            const auto firstSpace = line.find(' ');
            // With no second space, the target is the rest of the line. With no space at all,
            // method is the whole line and target stays empty.
            const auto secondSpace = line.find(' ', firstSpace + 1);
            request.method = line.substr(0, firstSpace);
            if (firstSpace != std::string_view::npos)
                request.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            std::size_t bodyLength = 0;
            if (const auto length = request.header("Content-Length")) {
                // The value must be digits only, all of it consumed, and no more than
                // maxBodyBytes. A sign, an overflow or text after the digits drops the request.
                const auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), bodyLength);
                if (error != std::errc() || end != length->data() + length->size() || bodyLength > maxBodyBytes)
                    return std::nullopt;
            }
            // For a 19-byte head and "Content-Length: 5", 24 bytes are needed in all.
            wanted = headEnd + bodyLength;
        }
        if (headEnd != std::string::npos) {
            if (received.size() >= wanted) {
                // Bytes beyond the body, such as a second request on the same connection, are
                // ignored.
                request.body = received.substr(headEnd, wanted - headEnd);
                return request;
            }
            const auto expect = request.header("Expect");
            // "100 Continue" is sent at most once, and only while the body is incomplete, so a
            // client that waits for it before sending the body is not stalled.
            if (!continueSent && expect && sameName(*expect, "100-continue")) {
                continueSent = true;
                if (!sendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n"))
                    return std::nullopt;
            }
        } else if (received.size() > maxHeadBytes) {
            // After more than 1 MiB without a blank line, the connection is given up.
            return std::nullopt;
        }
        if (!waitFor(socket, false, std::nullopt))
            return std::nullopt;
        const std::ptrdiff_t got = loopback_socket::receiveSome(socket, buffer, sizeof buffer);
        if (got == loopback_socket::tryLater)
            continue;
        // A closed or failed connection gives no request; the partial bytes stay in received.
        if (got <= 0)
            return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(got));
    }
}

bool LoopbackServer::sendAll(Socket socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::ptrdiff_t sent = loopback_socket::sendSome(socket, bytes.data(), bytes.size());
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        // Any other result that is not positive means the send buffer is full, so the loop waits
        // until the socket is writable again.
        if (sent == loopback_socket::connectionLost)
            return false;
        if (!waitFor(socket, true, std::nullopt))
            return false;
    }
    return true;
}

bool LoopbackServer::sendPattern(Socket socket, std::uint64_t length, bool chunked)
{
    std::string piece;
    for (std::uint64_t sent = 0; sent < length;) {
        // The last piece may be short: a length of 100000 is sent as 65536 bytes, then 34464.
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(streamPiece, length - sent));
        piece.clear();
        if (chunked) {
            char hex[32];
            // The chunk size is written in hex, so 65536 becomes "10000\r\n", and the chunk data
            // is followed by CRLF.
            const auto end = std::to_chars(hex, hex + sizeof hex, size, 16).ptr;
            piece.append(hex, end).append("\r\n");
        }
        for (std::size_t i = 0; i < size; ++i)
            piece += patternByte(sent + i);
        if (chunked)
            piece += "\r\n";
        if (!sendAll(socket, piece))
            return false;
        sent += size;
    }
    return true;
}

// Ends the answer with FIN and reads what the client still sends before closing, so that the
// close never turns into a reset that could cost the client the end of the answer.
void LoopbackServer::closeGracefully(Socket socket)
{
    loopback_socket::shutdownSending(socket);
    const auto deadline = std::chrono::steady_clock::now() + drainTime;
    char buffer[4096];
    for (;;) {
        // Draining ends at the deadline, when waitFor fails, or when the client closes or the
        // connection is lost; the bytes read are discarded.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitFor(socket, false, left))
            return;
        const std::ptrdiff_t got = loopback_socket::receiveSome(socket, buffer, sizeof buffer);
        // Data or tryLater only keep the drain going.
        if (got == loopback_socket::peerClosed || got == loopback_socket::connectionLost)
            return;
    }
}

// A linger time of zero makes the close that follows send a reset. It would also throw away
// what is still waiting to be sent, so the reset waits until the client has every byte, as far
// as the system tells. Where it does not (Wine 8 refuses SIO_TCP_INFO as not supported), the
// reset follows at once: on loopback the bytes of a send reach the client's side before the
// reset does, as long as its receive window has room, which the short answers sent this way
// leave it.
void LoopbackServer::resetOnClose(Socket socket)
{
    const auto deadline = std::chrono::steady_clock::now() + drainTime;
    // A nullopt from unacknowledgedBytes skips the wait and resets at once. Otherwise it polls
    // each millisecond until nothing is unacknowledged or drainTime passes. When the server stops
    // meanwhile, the reset is skipped.
    for (auto unacknowledged = loopback_socket::unacknowledgedBytes(socket);
         unacknowledged && *unacknowledged > 0 && std::chrono::steady_clock::now() < deadline;
         unacknowledged = loopback_socket::unacknowledgedBytes(socket))
        if (!pause(std::chrono::milliseconds(1)))
            return;
    loopback_socket::resetOnClose(socket);
}

void LoopbackServer::holdUntilClosed(Socket socket)
{
    char buffer[4096];
    // Whatever the client sends is read and discarded until it closes or the server stops.
    while (waitFor(socket, false, std::nullopt)) {
        const std::ptrdiff_t got = loopback_socket::receiveSome(socket, buffer, sizeof buffer);
        if (got == loopback_socket::peerClosed || got == loopback_socket::connectionLost)
            return;
    }
}

LoopbackServer::Answer LoopbackServer::answerFor(const Request& request) const
{
    const std::lock_guard lock(mutex_);
    // The exact target is tried before its path, so "/a?x=1" with only "/a" registered gets the
    // answer of "/a". The Answer is copied under the lock, so a later serve does not change one
    // already chosen.
    auto found = answers_.find(request.target);
    if (found == answers_.end())
        found = answers_.find(request.path());
    if (found != answers_.end())
        return found->second;
    // This Answer has only bytes, so it is sent at once and then the connection is closed.
    return Answer{statusAnswer("404 Not Found", "no answer registered for " + request.target, "text/plain")};
}
