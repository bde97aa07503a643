#include "platform/PrivateDirectory.h"

#include "platform/SystemPaths.h"

namespace cloud {

// The folders below the user's profile take the profile's access rules, which already
// keep other users out: making the directory is all there is to do.
bool makePrivateDirectory(const std::string &dir)
{
    return !dir.empty() && SystemPaths::makeDirectories(dir);
}

} // namespace cloud
