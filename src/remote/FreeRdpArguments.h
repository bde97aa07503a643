#pragma once

#include "platform/DriveList.h"
#include "remote/HostAddress.h"
#include "remote/RemoteDesktopSettings.h"

#include <string>
#include <vector>

namespace cloud {

// The command line of the FreeRDP client, built from the same options as the
// connection file (which that client is not given: it would stop at the drive line,
// reset the desktop look, print the password blob and turn certificate checks off).
// The password never appears here: the client reads it from its standard input.
class FreeRdpArguments
{
public:
    // `title` names the window; `drives` are this machine's drives now, of which
    // those named in 本地驱动器 are shared; `serialPorts` are the device paths of this
    // machine's serial ports, all shared (as COM1, COM2, ...) when 串行口 is on.
    static std::vector<std::string> build(const ConnectionSettings &settings,
                                          const HostAddress &address, const std::string &title,
                                          const std::vector<DriveEntry> &drives,
                                          const std::vector<std::string> &serialPorts = {});

    // The share name of a drive: its label, else the last part of its mount point,
    // else "root"; without the "," that separates the name from the path.
    static std::string shareName(const DriveEntry &drive);

    // The colour depths the client takes, lowest first; the settings window offers these.
    static constexpr int kColorDepths[] = {8, 15, 16, 24, 32};
    // A depth the client takes for `bits`: the same, else the next higher one it has.
    static std::string colorDepth(std::string_view bits);
};

} // namespace cloud
