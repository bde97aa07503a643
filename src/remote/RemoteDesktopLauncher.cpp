#include "remote/RemoteDesktopLauncher.h"

#include "app/PasswordProtection.h"

namespace cloud {

// The connection file carries the protected password, which has room for 255 UTF-16
// units; a client with a smaller buffer says so itself.
bool RemoteDesktopLauncher::takesPassword(std::string_view password) const
{
    return PasswordProtection::fits(password);
}

} // namespace cloud
