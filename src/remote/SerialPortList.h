#pragma once

#include <string>
#include <vector>

namespace cloud {

// The serial ports of this machine that a remote session may use: the kernel's serial
// devices that have hardware behind them (a built-in port whose kind the kernel knows, a
// USB serial adapter or modem). Ports the kernel reserves without hardware are left out,
// so that the session does not list ports that can never work.
class SerialPortList
{
public:
    // Device paths such as "/dev/ttyS0" and "/dev/ttyUSB0", in name order (ttyS2 before
    // ttyS10). `classDir` is where the kernel lists its terminals; tests give another.
    static std::vector<std::string> local(const std::string &classDir = "/sys/class/tty");
};

} // namespace cloud
