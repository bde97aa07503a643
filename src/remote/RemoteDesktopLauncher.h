#pragma once

#include "remote/HostAddress.h"
#include "remote/RemoteDesktopSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace cloud {

// What a connection starts from, whichever client it starts; each launcher takes from
// it what its own client needs.
struct ConnectionInput
{
    ConnectionSettings settings;
    HostAddress address;
    std::string title;          // names the client's window
    std::string password;       // program text
    std::string connectionFile; // the .rdp file just written
};

// What the remote desktop client is started with.
struct LaunchRequest
{
    std::vector<std::string> arguments; // after the program's name
    std::string standardInput;          // the whole input; the password and a line feed
    std::string connectionFile;         // the .rdp file just written
    std::string sessionMode;            // 强制模式 of the settings
};

// How a client run ended.
struct LaunchOutcome
{
    enum class Kind {
        Exited,    // `code` is the exit code
        Signalled, // `code` is the signal that ended it
        NotFound,  // the client program is not installed
        StartFailed,
        Abandoned // the program began to end before the client did; nobody waits any more
    };
    Kind kind = Kind::Exited;
    int code = 0;
};

// Starts the remote desktop client and waits for it to end. run() blocks, so it is
// called on a worker, never on the GUI thread.
class RemoteDesktopLauncher
{
public:
    virtual ~RemoteDesktopLauncher() = default;
    // The client's own input, built on the GUI thread before the client starts.
    virtual LaunchRequest prepare(const ConnectionInput &input) const = 0;
    virtual LaunchOutcome run(const LaunchRequest &request) = 0;
    // Whether the client can take the password (program text) at all; one it cannot
    // is refused with a message rather than cut.
    virtual bool takesPassword(std::string_view password) const;
    // Whether the client asks the user, in a security dialog of its own, before it lets
    // an unsigned connection file use the local resources (drives, clipboard, ...);
    // the user then has to tick each resource there.
    virtual bool asksForLocalResources() const { return false; }
};

} // namespace cloud
