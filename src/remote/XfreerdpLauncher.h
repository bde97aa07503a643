#pragma once

#include "platform/DriveList.h"
#include "remote/RemoteDesktopLauncher.h"

#include <functional>

namespace cloud {

// The FreeRDP X11 client, found on PATH. While it runs, the worker checks about
// five times a second whether the program is ending, and then stops waiting: the
// client stays open, as any program the user started would.
class XfreerdpLauncher : public RemoteDesktopLauncher
{
public:
    static constexpr const char *kProgram = "xfreerdp";
    static constexpr const char *kPackage = "freerdp2-x11";

    using DriveSource = std::function<std::vector<DriveEntry>()>;
    using PortSource = std::function<std::vector<std::string>()>;

    // `drives` and `ports` list this machine's drives and serial ports when a
    // connection starts; by default the system's.
    explicit XfreerdpLauncher(DriveSource drives = {}, PortSource ports = {});

    // The command line (without the password) and the password on standard input.
    LaunchRequest prepare(const ConnectionInput &input) const override;
    LaunchOutcome run(const LaunchRequest &request) override;
    // xfreerdp reads the password as one line into a 512-byte buffer.
    bool takesPassword(std::string_view password) const override;

private:
    DriveSource m_drives;
    PortSource m_ports;
};

} // namespace cloud
