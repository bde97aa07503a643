#include "ServiceSockets.h"

#include "ConnectionMatch.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace refservice {

namespace {

// Sockets are kernel handles, numbered in steps of four from the smallest free one: the
// few a test service has open are found among the first thousands.
constexpr UINT_PTR kLastHandle = 16384;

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
