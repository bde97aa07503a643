#pragma once

#include <httplib.h>

#include <string>

namespace refservice {

// What the service does with its sockets beyond what httplib does, per system.
class ServiceSockets
{
public:
    // A client that goes away mid-reply must not end the process.
    static void ignoreBrokenPipes();
    // The listening socket may be bound again at once after a restart, but no second
    // service may bind the same port and quietly take part of the connections.
    static void setListenOptions(socket_t sock);
    // Shuts down the server side of the connection from `remoteAddr`:`remotePort` to the
    // local `localPort`: the client sees it close without a byte of reply. httplib gives
    // handlers no socket, so it is found among the process's open sockets by its
    // addresses; it stays open for httplib to close as usual. False when none was found.
    static bool dropConnection(int localPort, const std::string &remoteAddr, int remotePort);
};

} // namespace refservice
