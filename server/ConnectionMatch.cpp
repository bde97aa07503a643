/*
 * Tells whether a socket is one particular connection. It reads both ends with getsockname and
 * getpeername, turns each into address text and a port, and compares the local port and the remote
 * address and port.
 */
#include "ConnectionMatch.h"

namespace refservice {

namespace {

// A port of -1 marks an address family other than IPv4 or IPv6. It can never equal a real port, so
// such sockets never match.
struct Endpoint
{
    std::string address;
    int port = -1;
};

Endpoint endpointOf(const sockaddr_storage &addr)
{
    // INET6_ADDRSTRLEN is large enough for the longest IPv6 text, and IPv4 text fits as well.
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

} // namespace

bool isConnection(socket_t sock, int localPort, const std::string &remoteAddr, int remotePort)
{
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (getsockname(sock, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 ||
        getpeername(sock, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
        return false;
    const Endpoint l = endpointOf(local);
    const Endpoint p = endpointOf(peer);
    return l.port == localPort && p.port == remotePort && p.address == remoteAddr;
}

} // namespace refservice
