#include "ServiceSockets.h"

#include "ConnectionMatch.h"

#include <dirent.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdlib>

namespace refservice {

void ServiceSockets::ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

// httplib's default also sets SO_REUSEPORT, which lets a second service bind the same port;
// only the restart-friendly SO_REUSEADDR is kept.
void ServiceSockets::setListenOptions(socket_t sock)
{
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

bool ServiceSockets::dropConnection(int localPort, const std::string &remoteAddr, int remotePort)
{
    DIR *dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return false;
    bool dropped = false;
    while (const dirent *entry = readdir(dir)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir))
            continue;
        if (isConnection(static_cast<int>(fd), localPort, remoteAddr, remotePort)) {
            dropped = shutdown(static_cast<int>(fd), SHUT_RDWR) == 0;
            break;
        }
    }
    closedir(dir);
    return dropped;
}

} // namespace refservice
