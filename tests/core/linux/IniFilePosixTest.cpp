// What a settings file write keeps of the file system's own rules on Linux:
// permission bits, links, a full disk, a read-only directory.
#include "ReadOnlyDirectory.h"
#include "app/IniFile.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

class IniFilePosixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "inifile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_file = (m_dir / "settings.ini").string();
    }

    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    void put(const std::string &bytes) const { std::ofstream(m_file, std::ios::binary) << bytes; }

    std::string content() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    mode_t mode() const
    {
        struct stat st = {};
        ::stat(m_file.c_str(), &st);
        return st.st_mode & 07777;
    }

    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {}));
    }

    fs::path m_dir;
    std::string m_file;
};

} // namespace

// A full disk, as the file size limit shows it: the old file stays whole.
TEST_F(IniFilePosixTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string old = "[C]\r\nk=old\r\n";
    put(old);
    const std::string big(64 * 1024, 'x');
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved = {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeIni(m_file, "C", "k", big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(content(), old);
    EXPECT_EQ(entries(), 1u); // no temporary file left behind
}

TEST_F(IniFilePosixTest, ReadOnlyDirectoryLeavesTheOldFileWhole)
{
    const std::string old = "[C]\r\nk=old\r\n";
    put(old);
    cloud::test::ReadOnlyDirectory readOnly(m_dir.string());
    if (!readOnly.ok())
        GTEST_SKIP() << cloud::test::ReadOnlyDirectory::kSkipReason;
    EXPECT_FALSE(writeIni(m_file, "C", "k", "new"));
    EXPECT_EQ(content(), old);
}

TEST_F(IniFilePosixTest, PermissionsAreKeptOrTightened)
{
    put("[C]\nk=1\n");
    fs::permissions(m_file, static_cast<fs::perms>(0640));
    ASSERT_TRUE(writeIni(m_file, "C", "k", "2"));
    EXPECT_EQ(mode(), 0640u);

    ASSERT_TRUE(writeIni(m_file, "C", "k", "3", IniAccess::OwnerOnly));
    EXPECT_EQ(mode(), 0600u);

    fs::remove(m_file);
    ASSERT_TRUE(writeIni(m_file, "C", "k", "4", IniAccess::OwnerOnly));
    EXPECT_EQ(mode(), 0600u);
}

// A "config.ini" link that someone planted: neither read nor written through, so its
// target (here a file the user could write, such as another program's settings) stays
// exactly as it was, and so does the link.
TEST_F(IniFilePosixTest, LinkInTheFilesPlaceIsRefused)
{
    const fs::path target = m_dir / "elsewhere" / "victim.ini";
    fs::create_directories(target.parent_path());
    const std::string old = "[C]\nk=1\n";
    std::ofstream(target) << old;
    const std::string config = (m_dir / "config.ini").string();
    fs::create_symlink(target, config);
    const fs::perms mode = fs::status(target).permissions();

    EXPECT_EQ(readIni(config, "C", "k"), "");
    EXPECT_FALSE(writeIni(config, "C", "k", "2"));
    EXPECT_FALSE(writeIni(config, "C", "new", "2", IniAccess::OwnerOnly));
    EXPECT_FALSE(IniFile::remove(config, "C", "k"));
    EXPECT_TRUE(fs::is_symlink(config));
    EXPECT_EQ(fs::read_symlink(config), target);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    EXPECT_EQ(fs::status(target).permissions(), mode);
}
