#pragma once

#include <windows.h>

#include <vector>

namespace cloud {

// The security identifier of the user this process runs as, copied out of the process
// token; empty when the token cannot be read.
std::vector<BYTE> currentUserSid();

} // namespace cloud
