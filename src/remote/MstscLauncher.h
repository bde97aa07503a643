#pragma once

#include "remote/RemoteDesktopLauncher.h"

#include <string>

namespace cloud {

// The Windows remote desktop client, started on the connection file, which carries
// the address, the options and the protected password. It is started by its full
// path in the system folder: a program of its name in the program directory or the
// current folder (which Windows searches first) is never started instead. The client
// is not waited for: once it has started (and been ready for input, or a second has
// passed) the connection is the client's own, and nothing is shown if it could not
// start.
class MstscLauncher : public RemoteDesktopLauncher
{
public:
    static constexpr const char *kProgram = "mstsc.exe";

    // The program's path in double quotes, the file path in double quotes (a program
    // directory may hold blanks), then the session option of 强制模式: " /admin " for
    // "0", " /console " for "1", " " for "2", nothing for any other value.
    static std::string commandLine(const std::string &program, const std::string &connectionFile,
                                   const std::string &sessionMode);
    // The client in the system folder.
    static std::string programPath();

    // The connection file and the session option; the file carries everything else.
    LaunchRequest prepare(const ConnectionInput &input) const override;
    LaunchOutcome run(const LaunchRequest &request) override;
    // Windows' security dialog for connection files of an unknown publisher, which
    // ours are, leaves every resource unticked.
    bool asksForLocalResources() const override { return true; }
};

} // namespace cloud
