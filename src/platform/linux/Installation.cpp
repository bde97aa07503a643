#include "platform/Installation.h"

namespace cloud {

// Only the package puts the client where it cannot write (/usr/bin).
Installation installationOf(const std::string &, bool perUserLayout)
{
    return perUserLayout ? Installation::LinuxPackage : Installation::Unpacked;
}

} // namespace cloud
