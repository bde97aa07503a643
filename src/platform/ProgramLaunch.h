#pragma once

#include <chrono>
#include <string>

namespace cloud {

// Starting other programs the way the system starts a program its user runs.
class ProgramLaunch
{
public:
    // The remote desktop client this system connects with.
    enum class RemoteDesktopClient {
        Xfreerdp, // takes its options as arguments and the password on its input
        Mstsc     // reads the connection file, password and all
    };
    static RemoteDesktopClient remoteDesktopClient();

    // Starts a command line as a new process: on Windows with CreateProcess semantics
    // (no application name, the line as given, a normal window), waiting at most
    // `readyWait` for the program to be ready for input; on Linux through /bin/sh in a
    // session of its own. Never waits for the program to end. False when it could not
    // be started.
    static bool startCommandLine(const std::string &commandLine,
                                 std::chrono::milliseconds readyWait);

    // Starts a program file apart from the client: ShellExecute's "open" on Windows
    // (which also asks for elevation when the program's manifest wants it), a spawn
    // in a session of its own on Linux. On Windows the program finds the libraries and
    // Qt plugins of the client's directory, wherever it lies itself.
    static bool startProgramFile(const std::string &path);
};

} // namespace cloud
