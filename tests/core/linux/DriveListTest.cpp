/*
 * Checks how DriveList turns a mount table and a block-device tree into drive rows, and how a row
 * selection is stored as text and read back. The fixture builds its own sys and by-label folders
 * under a temporary directory and points DriveSources at them, so fromSources reads only the
 * test's files. Each test fills sources.mounts with lines in the mount-table layout and compares
 * the names, labels and file-system types that come back. localFixedDrives is checked last, on the
 * real machine.
 */
#include "platform/DriveList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

// A made-up /sys/block and /dev/disk/by-label for one machine.
class DriveListTest : public ::testing::Test
{
protected:
    // mkdtemp fills in the XXXXXX in place, so afterwards the pattern string holds the created
    // directory's path.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "drives-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        sources.sysRoot = (root / "sys").string();
        sources.byLabelDir = (root / "by-label").string();
        // Every mount point counts as a directory, so the made-up mount points need not exist; the
        // third test replaces this to drop one path.
        sources.isDirectory = [](const std::string &) { return true; };
        fs::create_directories(root / "by-label");
    }
    void TearDown() override { fs::remove_all(root); }

    // Each disk gets a removable file holding 1 or 0 and one subfolder per partition name, for
    // example sda with sda1 and sda2.
    void disk(const std::string &name, bool removable, std::initializer_list<std::string> parts)
    {
        const fs::path dir = root / "sys" / "block" / name;
        fs::create_directories(dir);
        std::ofstream(dir / "removable") << (removable ? "1\n" : "0\n");
        for (const std::string &part : parts)
            fs::create_directories(dir / part);
    }

    void label(const std::string &linkName, const std::string &device)
    {
        // The target is relative text such as ../../sda2 that resolves to nothing in the tree, so
        // the expected labels come from the device named in the link alone.
        fs::create_symlink("../../" + device, root / "by-label" / linkName);
    }

    // Keeps the order fromSources returns, so the comparisons below also check order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const DriveEntry &d : DriveList::fromSources(sources))
            out.push_back(d.name);
        return out;
    }

    fs::path root;
    DriveSources sources;
};

} // namespace

TEST_F(DriveListTest, ListsMountedFixedDisksOnly)
{
    disk("sda", false, {"sda1", "sda2"});
    disk("sdb", true, {"sdb1"}); // a USB stick
    disk("sr0", true, {});       // an optical drive
    disk("nvme0n1", false, {"nvme0n1p1"});
    disk("loop0", false, {}); // a mounted image
    disk("dm-0", false, {});  // LVM volume, a disk of its own
    sources.mounts = "proc /proc proc rw 0 0\n"
                     "sysfs /sys sysfs rw 0 0\n"
                     "tmpfs /run tmpfs rw 0 0\n"
                     "/dev/sda2 / ext4 rw,relatime 0 0\n"
                     "/dev/sda1 /boot/efi vfat rw 0 0\n"
                     "/dev/sdb1 /media/u/STICK vfat rw 0 0\n"
                     "/dev/sr0 /media/u/CDROM iso9660 ro 0 0\n"
                     "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
                     "server:/export /mnt/nfs nfs4 rw 0 0\n"
                     "//nas/share /mnt/smb cifs rw 0 0\n"
                     "/dev/nvme0n1p1 /data xfs rw 0 0\n"
                     "/dev/dm-0 /srv ext4 rw 0 0\n"
                     "/dev/sdz1 /gone ext4 rw 0 0\n" // no such block device
                     "garbage\n"
                     "\n";
    // Traced: sda2 and sda1 stay in mount-table order, so / comes before /boot/efi; sdb1 and sr0
    // are removable and dropped; loop0 is dropped although its flag is 0; nvme0n1p1 and dm-0 stay.
    // Pseudo file systems, network shares, the device absent from the block tree and the malformed
    // lines give no row.
    EXPECT_EQ(names(), (std::vector<std::string>{"/", "/boot/efi", "/data", "/srv"}));
}

TEST_F(DriveListTest, ColumnsCarryLabelAndType)
{
    disk("sda", false, {"sda1", "sda2"});
    // The \x20 escape in the link name and the \040 escape in the mount path are both expected
    // back as spaces.
    label("Ubuntu\\x20Root", "sda2");
    label("\\xe6\\x95\\xb0\\xe6\\x8d\\xae", "sda1"); // "数据"
    sources.mounts = "/dev/sda2 / ext4 rw 0 0\n"
                     "/dev/sda1 /home/u/My\\040Files ntfs3 rw 0 0\n";
    const std::vector<DriveEntry> drives = DriveList::fromSources(sources);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].name, "/");
    EXPECT_EQ(drives[0].label, "Ubuntu Root");
    EXPECT_EQ(drives[0].fileSystem, "ext4");
    EXPECT_EQ(drives[1].name, "/home/u/My Files");
    EXPECT_EQ(drives[1].label, "数据");
    EXPECT_EQ(drives[1].fileSystem, "ntfs3");
}

TEST_F(DriveListTest, NamesThatCannotBeStoredAndHiddenMountsAreLeftOut)
{
    disk("sda", false, {"sda1", "sda2", "sda3"});
    // Of five mounts only /e survives: the names holding ; or , are dropped, the second mount on
    // /e replaces the first so its type is xfs, and /etc/hosts fails the isDirectory probe set
    // below.
    sources.mounts = "/dev/sda1 /a;b ext4 rw 0 0\n" // ";" separates the stored names
                     "/dev/sda1 /c,d ext4 rw 0 0\n" // "," separates a share's name and path
                     "/dev/sda2 /e ext4 rw 0 0\n"
                     "/dev/sda3 /e xfs rw 0 0\n" // mounted over the one before
                     "/dev/sda2 /etc/hosts ext4 rw 0 0\n";
    sources.isDirectory = [](const std::string &path) { return path != "/etc/hosts"; };
    const std::vector<DriveEntry> drives = DriveList::fromSources(sources);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].name, "/e");
    EXPECT_EQ(drives[0].fileSystem, "xfs");
}

// checkedRows marks a row when its exact name is one of the ;-separated pieces; order, a missing
// final separator and empty pieces do not matter, and names without a row are ignored.
TEST(DriveSelection, RestoreRuleAndStoredForm)
{
    const std::vector<DriveEntry> drives = {
        {"/", "", "ext4"}, {"/data", "", "xfs"}, {"/home", "", "ext4"}};
    struct Case
    {
        const char *stored;
        std::vector<bool> checked;
    };
    const Case cases[] = {
        {"", {false, false, false}},
        {"/home;", {false, false, true}},
        {"/;/home;", {true, false, true}},       // whatever lies between them
        {"/home;/;", {true, false, true}},       // stored order does not matter
        {"/gone;/data;", {false, true, false}},  // a drive that went away is dropped
        {"/home", {false, false, true}},         // last separator missing
        {"/HOME;/hom;;", {false, false, false}}, // exact comparison only
    };
    for (const Case &c : cases)
        EXPECT_EQ(DriveList::checkedRows(drives, c.stored), c.checked) << c.stored;

    // selectionText writes each checked name followed by ; in row order, and nothing when no row
    // is checked.
    EXPECT_EQ(DriveList::selectionText(drives, {true, false, true}), "/;/home;");
    EXPECT_EQ(DriveList::selectionText(drives, {false, false, false}), "");
    // What is stored restores the same marks.
    EXPECT_EQ(DriveList::checkedRows(drives, DriveList::selectionText(drives, {false, true, true})),
              (std::vector<bool>{false, true, true}));
}

// Runs against the real machine, so one with no listed drive passes without a check.
TEST(DriveSelection, ThisMachineListsSomethingSensible)
{
    // Whatever the machine has: every entry is an absolute path that can be stored.
    for (const DriveEntry &drive : DriveList::localFixedDrives()) {
        EXPECT_TRUE(drive.name.starts_with("/")) << drive.name;
        EXPECT_EQ(drive.name.find(';'), std::string::npos);
        EXPECT_FALSE(drive.fileSystem.empty());
    }
}
