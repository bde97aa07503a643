#pragma once

#include "platform/ProgramLaunch.h"
#include "remote/RemoteDesktopLauncher.h"

#include <memory>

namespace cloud {

// Chooses the launcher of the remote desktop client a system connects with, so that
// nothing else asks which system it runs on and only that client's input is built.
class LauncherFactory
{
public:
    static std::shared_ptr<RemoteDesktopLauncher> make(ProgramLaunch::RemoteDesktopClient client);
    // The client of the system this program runs on.
    static std::shared_ptr<RemoteDesktopLauncher> forThisSystem();
};

} // namespace cloud
