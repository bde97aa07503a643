/*
 * Checks the device key parts against this machine and against made-up sysfs trees built under a
 * temporary root. The disk and adapter parts take the directory to scan, so each test lays out
 * model, serial, address, ifindex and vendor files and compares the part that comes back. Nothing
 * usable, or a missing directory, gives "0" for the disk and volume parts and an empty adapter
 * part.
 */
#include "platform/DeviceKey.h"

#include "core/DeviceKeyForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

// A made-up /sys tree in a fresh temporary directory.
class FakeSysfs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "devicekey-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    void file(const std::string &relative, const std::string &content)
    {
        // The parent directories are made first, since an ofstream will not create them.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << content;
    }

    fs::path root;
};

} // namespace

TEST(DeviceKey, ThisMachineGivesTheSameKeyEveryTime)
{
    // The key must have the expected form, and a second call must give the same one.
    const std::string key = computeDeviceKey();
    EXPECT_TRUE(isKeyForm(key)) << key;
    EXPECT_EQ(computeDeviceKey(), key);
    EXPECT_EQ(volumePartOf("/no/such/directory"), "0");
}

TEST_F(FakeSysfs, FirstRealDiskIsUsed)
{
    // Device-mapper and loop entries sit beside two disks; the expected string is the one derived
    // for the first real disk, so dm-0 and loop0 must be passed over.
    file("block/dm-0/device/model", "Mapper");
    file("block/loop0/device/model", "Loop");
    file("block/sda/device/model", "Samsung SSD 860 \n");
    file("block/sda/device/serial", "S3Z9NB0K123456\n");
    file("block/sdb/device/model", "Other");
    EXPECT_EQ(diskPartFrom((root / "block").string()), "-496732994");
}

TEST_F(FakeSysfs, NoUsableDiskGivesZero)
{
    // Loop, zram and optical entries all count as unusable, giving "0", as does a directory that
    // does not exist.
    file("block/loop0/device/model", "Loop");
    file("block/zram0/device/model", "Zram");
    file("block/sr0/device/model", "DVD");
    EXPECT_EQ(diskPartFrom((root / "block").string()), "0");
    EXPECT_EQ(diskPartFrom((root / "missing").string()), "0");
}

TEST_F(FakeSysfs, AdapterPrefersHardwareThenLowestIndex)
{
    // Only wlan0 (index 4) and eth0 (index 3) have a device/vendor file. lo and docker0 have lower
    // indexes but are passed over, and eth0 wins between the two. Colons become hyphens.
    file("net/lo/address", "00:00:00:00:00:00\n");
    file("net/lo/ifindex", "1\n");
    file("net/docker0/address", "02:42:ac:11:00:01\n");
    file("net/docker0/ifindex", "2\n");
    file("net/wlan0/address", "a4:5e:60:01:02:03\n");
    file("net/wlan0/ifindex", "4\n");
    file("net/wlan0/device/vendor", "x");
    file("net/eth0/address", "52:54:00:12:34:56\n");
    file("net/eth0/ifindex", "3\n");
    file("net/eth0/device/vendor", "x");
    EXPECT_EQ(adapterPartFrom((root / "net").string()), "52-54-00-12-34-56");
}

TEST_F(FakeSysfs, AdapterWithoutUsableAddressIsSkipped)
{
    // An all-zero address, an empty line and an address longer than six bytes are all unusable, so
    // the part is empty.
    file("net/lo/address", "00:00:00:00:00:00\n");
    file("net/tun0/address", "\n");
    file("net/ib0/address", "80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:0b:0c\n");
    file("net/dummy0/address", "00:00:00:00:00:00\n");
    EXPECT_EQ(adapterPartFrom((root / "net").string()), "");
    // veth1 has no vendor file yet is taken once it is the only usable address, upper-cased with
    // hyphens.
    file("net/veth1/address", "0a:0b:0c:0d:0e:0f\n");
    file("net/veth1/ifindex", "9\n");
    EXPECT_EQ(adapterPartFrom((root / "net").string()), "0A-0B-0C-0D-0E-0F");
    EXPECT_EQ(adapterPartFrom((root / "missing").string()), "");
}
