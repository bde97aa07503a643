#pragma once

#include "remote/RemoteDesktopSettings.h"

#include <string>
#include <vector>

namespace cloud {

// What the customer is told before Windows' Remote Desktop Connection opens one of our
// connection files: Windows shows its own security dialog for a file whose publisher it
// does not know, with every local resource unticked, and a resource the options ask
// for reaches the remote computer only when its box is ticked there.
class SecurityDialogNotice
{
public:
    static constexpr const char *kTitle = "远程连接提示";
    static constexpr const char *kOptOut = "不再显示";

    // The boxes of Windows' dialog that the options ask for, named as Chinese Windows
    // names them, in the dialog's order.
    static std::vector<std::string> boxesToTick(const RemoteDesktopSettings &values);

    // The whole text of the notice for the options of a connection.
    static std::string text(const RemoteDesktopSettings &values);

    // Whether the user chose "不再显示", as kept in the per-user file `userFile` (the
    // account settings file). An empty path is never chosen.
    static bool optedOut(const std::string &userFile);
    // Keeps that choice; false when the file could not be written.
    static bool optOut(const std::string &userFile);
};

} // namespace cloud
