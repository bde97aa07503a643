#pragma once

#include <httplib.h>

#include <string>

namespace refservice {

// Whether the open socket `sock` is the connection from `remoteAddr`:`remotePort` to the
// local `localPort` (IPv4 or IPv6). False for anything that is not a connected socket.
bool isConnection(socket_t sock, int localPort, const std::string &remoteAddr, int remotePort);

} // namespace refservice
