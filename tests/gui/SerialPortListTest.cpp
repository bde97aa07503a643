#include "support/TestDirectory.h"

#include "remote/SerialPortList.h"

#include <gtest/gtest.h>

using namespace cloud;
using cloud::test::TempDirectory;
namespace fs = std::filesystem;

namespace {

// A terminal as the kernel lists it: a directory, with a link to its device when hardware
// stands behind it, and for a built-in port the kind of its chip.
void addTerminal(const fs::path &classDir, const std::string &name, bool device,
                 const char *kind = nullptr)
{
    const fs::path entry = classDir / name;
    fs::create_directories(entry);
    if (device) {
        fs::create_directories(classDir / "devices" / name);
        fs::create_directory_symlink(classDir / "devices" / name, entry / "device");
    }
    if (kind)
        std::ofstream(entry / "type") << kind << "\n";
}

TEST(SerialPortList, OnlyPortsWithHardwareInNameOrder)
{
    TempDirectory dir;
    const fs::path tty = dir.path() / "tty";
    addTerminal(tty, "ttyS0", true, "4");
    addTerminal(tty, "ttyS1", true, "0"); // reserved, no chip
    addTerminal(tty, "ttyS2", true, "4");
    addTerminal(tty, "ttyS10", true, "4");
    addTerminal(tty, "ttyS3", true); // kind unknown
    addTerminal(tty, "ttyUSB0", true);
    addTerminal(tty, "ttyUSB1", false); // gone
    addTerminal(tty, "ttyACM0", true);
    addTerminal(tty, "tty1", true);
    addTerminal(tty, "ttySX", true, "4");
    addTerminal(tty, "ttyS", true, "4");
    addTerminal(tty, "console", true);
    EXPECT_EQ(SerialPortList::local(tty.string()),
              (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10",
                                        "/dev/ttyUSB0"}));
    EXPECT_TRUE(SerialPortList::local((dir.path() / "missing").string()).empty());
}

} // namespace
