#include "ServiceSockets.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace refservice {

namespace {

// Sockets are kernel handles, numbered in steps of four from the smallest free one: the
// few a test service has open are found among the first thousands.
constexpr UINT_PTR kLastHandle = 16384;

struct Endpoint
{
    std::string address;
    int port = -1;
};

Endpoint endpointOf(const sockaddr_storage &addr)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        return {text, ntohs(in->sin_port)};
    }
    if (addr.ss_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&addr);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        return {text, ntohs(in6->sin6_port)};
    }
    return {};
}

bool isConnection(SOCKET sock, int localPort, const std::string &remoteAddr, int remotePort)
{
    sockaddr_storage local{};
    sockaddr_storage peer{};
    int localSize = sizeof local;
    int peerSize = sizeof peer;
    if (getsockname(sock, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 ||
        getpeername(sock, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
        return false;
    const Endpoint l = endpointOf(local);
    const Endpoint p = endpointOf(peer);
    return l.port == localPort && p.port == remotePort && p.address == remoteAddr;
}

} // namespace

// Windows has no SIGPIPE: a write to a closed connection fails with an error instead.
void ServiceSockets::ignoreBrokenPipes()
{}

// On Windows SO_REUSEADDR is what lets a second program bind a port in use; the exclusive
// use is what keeps the port the service's own (a closed one binds again at once there).
void ServiceSockets::setListenOptions(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&yes),
               sizeof yes);
}

bool ServiceSockets::dropConnection(int localPort, const std::string &remoteAddr, int remotePort)
{
    for (UINT_PTR handle = 4; handle <= kLastHandle; handle += 4) {
        const auto sock = static_cast<SOCKET>(handle);
        if (isConnection(sock, localPort, remoteAddr, remotePort))
            return shutdown(sock, SD_BOTH) == 0;
    }
    return false;
}

} // namespace refservice
