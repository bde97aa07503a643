/*
 * Runs a small HTTP/1.1 server on a free loopback port for tests, with one acceptor thread and one
 * thread per connection. The acceptor polls the listening socket and hands each accepted socket to
 * serve, which reads one request, records it under the mutex, sends the handler's reply bytes and
 * closes the connection. A reply marked hold keeps its connection open until the destructor sets
 * m_stopping and wakes the waiting threads. Every loop polls with a short timeout so that it
 * notices m_stopping.
 */
#include "LoopbackServer.h"

#include "data/TextUtil.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Longest single wait in any loop, so shutdown is noticed within about this many milliseconds.
constexpr int kPollMs = 20;

// The few calls whose names or arguments differ between the two socket libraries.
#ifdef _WIN32
constexpr int kNoSignal = 0;
constexpr int kShutBoth = SD_BOTH;
using SocketLength = int;
int closeSocket(int fd)
{
    return ::closesocket(static_cast<SOCKET>(fd));
}
int pollSockets(pollfd *fds, unsigned long count, int timeoutMs)
{
    return ::WSAPoll(fds, count, timeoutMs);
}
int openSocket()
{
    // WSAStartup runs once per process; if it fails, every later call returns -1 without trying
    // socket.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    const SOCKET s = started ? ::socket(AF_INET, SOCK_STREAM, 0) : INVALID_SOCKET;
    return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}
#else
// On POSIX, sending to a peer that has closed would otherwise raise SIGPIPE and end the test
// process.
constexpr int kNoSignal = MSG_NOSIGNAL;
constexpr int kShutBoth = SHUT_RDWR;
using SocketLength = socklen_t;
int closeSocket(int fd)
{
    return ::close(fd);
}
int pollSockets(pollfd *fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}
int openSocket()
{
    return ::socket(AF_INET, SOCK_STREAM, 0);
}
#endif

int listeningSocket(int &port)
{
    const int fd = openSocket();
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&on), sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    addr.sin_port = 0;
    SocketLength len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        closeSocket(fd);
        return -1;
    }
    // The port is written only on success; on failure the caller's value is left as it was.
    port = ntohs(addr.sin_port);
    return fd;
}

void sendAll(int fd, std::string_view bytes)
{
    // send may take only part of the bytes, so the rest is sent again; on an error the remainder
    // is dropped.
    while (!bytes.empty()) {
        const auto sent = ::send(fd, bytes.data(), static_cast<int>(bytes.size()), kNoSignal);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Body length announced by a request's header block.
std::size_t contentLength(const std::string &head)
{
    // The leading CRLF matches the name only at the start of a header line, and the request line
    // always comes before it; no header gives 0.
    const std::size_t name = cloud::findNoCase(head, "\r\nContent-Length:");
    if (name == std::string::npos)
        return 0;
    const std::size_t from = name + std::string_view("\r\nContent-Length:").size();
    return static_cast<std::size_t>(
        cloud::integerValue(cloud::trimmed(head.substr(from, head.find("\r\n", from) - from))));
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler))
{
    m_listenFd = listeningSocket(m_port);
    // If the socket cannot be made or listen fails, no acceptor starts and no connection is ever
    // served.
    if (m_listenFd >= 0 && ::listen(m_listenFd, 64) == 0)
        m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    // Setting the flag and waking held connections comes first, so every serve thread can finish.
    m_stopping = true;
    m_stopped.notify_all();
    if (m_acceptor.joinable())
        m_acceptor.join();
    // The acceptor is joined before this, so m_connections no longer grows while it is walked.
    for (std::thread &connection : m_connections)
        connection.join();
    if (m_listenFd >= 0)
        closeSocket(m_listenFd);
}

std::string LoopbackServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::string LoopbackServer::lastRequest() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.empty() ? std::string() : m_requests.back();
}

std::string LoopbackServer::reply(std::string_view status, std::string_view headers,
                                  std::string_view body)
{
    // Content-Length is counted from body; each line in headers must already end in CRLF.
    return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::string LoopbackServer::requestLine(const std::string &request)
{
    return request.substr(0, request.find("\r\n"));
}

std::string LoopbackServer::pathOf(const std::string &request)
{
    const std::string line = requestLine(request);
    const std::size_t space = line.find(' ');
    // For "GET /a HTTP/1.1" the first and last spaces sit at 3 and 6, giving "/a".
    return line.substr(space + 1, line.rfind(' ') - space - 1);
}

std::string LoopbackServer::bodyOf(const std::string &request)
{
    const std::size_t end = request.find("\r\n\r\n");
    // With no blank line the request has no body, and the result is empty.
    return end == std::string::npos ? "" : request.substr(end + 4);
}

int LoopbackServer::closedPort()
{
    // Binds a free port and closes it at once, so nothing listens there afterwards; 0 when no
    // socket could be made.
    int port = 0;
    const int fd = listeningSocket(port);
    if (fd >= 0)
        closeSocket(fd);
    return port;
}

void LoopbackServer::acceptLoop()
{
    while (!m_stopping) {
        if (!waitReadable(m_listenFd))
            continue;
        auto accepted = ::accept(m_listenFd, nullptr, nullptr);
        // On Windows accept returns a SOCKET, so failure is compared with -1 of that type.
        const int fd =
            accepted == static_cast<decltype(accepted)>(-1) ? -1 : static_cast<int>(accepted);
        if (fd < 0)
            continue;
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

bool LoopbackServer::waitReadable(int fd)
{
    pollfd p{};
    p.fd = fd;
    p.events = POLLIN;
    return pollSockets(&p, 1, kPollMs) > 0;
}

void LoopbackServer::serve(int fd)
{
    std::string request;
    if (readRequest(fd, request)) {
        {
            std::lock_guard lock(m_mutex);
            // The request is recorded before the handler runs, so requests() lists it even while a
            // held reply keeps the connection open.
            m_requests.push_back(request);
        }
        const Reply answer = m_handler(request);
        sendAll(fd, answer.bytes);
        // A held connection stays open with no further bytes, so a client waiting for the reply
        // times out.
        if (answer.hold) {
            std::unique_lock lock(m_mutex);
            m_stopped.wait(lock, [this] { return m_stopping.load(); });
        }
    }
    ::shutdown(fd, kShutBoth);
    closeSocket(fd);
}

// Reads one request: the header block, then as many body bytes as it announces.
bool LoopbackServer::readRequest(int fd, std::string &request)
{
    std::size_t wanted = std::string::npos;
    char buffer[65536];
    // wanted stays npos until the blank line arrives, so reading continues until the header block
    // is complete.
    while (!m_stopping && request.size() < wanted) {
        if (!waitReadable(fd))
            continue;
        const auto got = ::recv(fd, buffer, sizeof buffer, 0);
        // When the peer closes or fails, whatever has arrived so far counts as a request.
        if (got <= 0)
            return !request.empty();
        request.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = request.find("\r\n\r\n");
        if (wanted == std::string::npos && end != std::string::npos)
            wanted = end + 4 + contentLength(request.substr(0, end + 2));
    }
    return request.size() >= wanted;
}
