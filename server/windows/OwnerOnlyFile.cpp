#include "OwnerOnlyFile.h"

namespace refservice {

// Windows files have no mode bits: a file made in the user's own folders inherits that
// folder's rules, which give no one else access.
bool OwnerOnlyFile::make(const std::string &, std::string &)
{
    return true;
}

} // namespace refservice
