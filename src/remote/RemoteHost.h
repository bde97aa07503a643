#pragma once

#include <string>

namespace cloud {

// What the connection launch needs to know of a host; the host list fills it from the
// host's record.
struct RemoteHost
{
    std::string productType; // a GPU host's type holds "显卡"
    std::string name;        // the connection's title when not empty
    std::string address;     // host, optionally ":" and a port
    std::string state;       // the state the list shows ("运行中" when running)
    std::string password;
};

} // namespace cloud
