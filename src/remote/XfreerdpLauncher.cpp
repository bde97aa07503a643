/*
 * Runs the FreeRDP client for one connection: prepare builds the arguments from the settings,
 * address, title and the drives and ports listed at that moment, and puts the password on standard
 * input; run starts the program and polls it every 200 ms until it ends or the workers are
 * stopping. An empty drive or port source is replaced by the system's own list.
 */
#include "remote/XfreerdpLauncher.h"

#include "platform/ChildProcess.h"
#include "remote/FreeRdpArguments.h"
#include "remote/SerialPortList.h"
#include "ui/Workers.h"

namespace cloud {

XfreerdpLauncher::XfreerdpLauncher(DriveSource drives, PortSource ports)
    : m_drives(drives ? std::move(drives) : DriveSource(&DriveList::localFixedDrives)),
      m_ports(ports ? std::move(ports) : PortSource([] { return SerialPortList::local(); }))
{}

LaunchRequest XfreerdpLauncher::prepare(const ConnectionInput &input) const
{
    LaunchRequest request;
    request.arguments =
        FreeRdpArguments::build(input.settings, input.address, input.title, m_drives(), m_ports());
    // Up to the first NUL, as the client would read it, and the line feed that ends its read.
    request.standardInput = input.password.substr(0, input.password.find('\0')) + "\n";
    return request;
}

bool XfreerdpLauncher::takesPassword(std::string_view password) const
{
    // 510 leaves room in the 512-byte buffer for the line feed prepare adds and a terminating NUL.
    return RemoteDesktopLauncher::takesPassword(password) && password.size() <= 510;
}

LaunchOutcome XfreerdpLauncher::run(const LaunchRequest &request)
{
    ChildProcess child = ChildProcess::start(kProgram, request.arguments, request.standardInput);
    if (!child.started()) {
        // A missing program is told apart from other start failures as NotFound.
        return {child.error() == ChildProcess::StartError::NotFound
                    ? LaunchOutcome::Kind::NotFound
                    : LaunchOutcome::Kind::StartFailed,
                0};
    }
    while (!Workers::stopping()) {
        const std::optional<ChildProcess::Exit> exit =
            child.waitFor(std::chrono::milliseconds(200));
        // A timeout gives nothing, and looping rechecks Workers::stopping at least every 200 ms.
        if (!exit)
            continue;
        switch (exit->kind) {
        case ChildProcess::Exit::Kind::Exited:
            return {LaunchOutcome::Kind::Exited, exit->code};
        case ChildProcess::Exit::Kind::Signalled:
            return {LaunchOutcome::Kind::Signalled, exit->code};
        case ChildProcess::Exit::Kind::Lost:
            return {LaunchOutcome::Kind::Abandoned, 0};
        }
    }
    // Reached only when stopping: the client is left running and reported as Abandoned with code
    // 0.
    return {LaunchOutcome::Kind::Abandoned, 0};
}

} // namespace cloud
