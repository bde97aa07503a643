// Settings and connection files that another program holds open without delete
// sharing, as virus scanners, cloud-sync folders and the search indexer do.
#include "app/IniFile.h"
#include "platform/AtomicFile.h"
#include "platform/Pacing.h"
#include "support/TestDirectory.h"
#include "support/TestPacing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

using namespace cloud;
using cloud::test::TestPacing;
namespace fs = std::filesystem;

namespace {

// Another program's handle on the file, with the sharing it allows.
class Holder
{
public:
    // Opens the existing file for reading only and allows other openers just the given sharing.
    // Without FILE_SHARE_DELETE, the file cannot be renamed over or deleted while this handle is
    // open.
    Holder(const std::string &file, DWORD sharing)
        : m_handle(CreateFileW(utf8Path(file).c_str(), GENERIC_READ, sharing, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {}
    ~Holder()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    bool holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// Installs a TestPacing before each test and removes it afterwards, so any waits taken by the
// writers go through it and can be added up.
class HeldFileTest : public ::testing::Test
{
protected:
    void SetUp() override { Pacing::install(pacing); }
    void TearDown() override
    {
        Pacing::install(nullptr);
        // The directory name has Chinese characters and a blank, so it goes through utf8Path
        // before it reaches std::filesystem.
        fs::remove_all(utf8Path(dir));
    }

    std::string contentOf(const std::string &file) const
    {
        std::ifstream in(utf8Path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entries() const
    {
        // Counts the entries in the directory, to show that no temporary file is left beside the
        // targets.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(utf8Path(dir)), {}));
    }

    std::shared_ptr<TestPacing> pacing = std::make_shared<TestPacing>();
    std::string dir = freshTempDirectory("云 客户端");
    std::string config = dir + "/config.ini";
};

} // namespace

TEST_F(HeldFileTest, HeldFilesAreWrittenAfterAShortWait)
{
    ASSERT_TRUE(writeIni(config, "RDP", "剪贴板", "0"));
    const std::string connection = dir + "/1.2.3.4.rdp";
    ASSERT_TRUE(replaceFileAtomically(connection, "old", 0600));
    {
        // Both holders allow read and write sharing but not delete sharing. A replacement by
        // rename is blocked, but writing in place is still possible.
        const Holder scanner(config, FILE_SHARE_READ | FILE_SHARE_WRITE);
        const Holder indexer(connection, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(scanner.holds() && indexer.holds());
        EXPECT_TRUE(writeIni(config, "RDP", "剪贴板", "1"));
        EXPECT_TRUE(replaceFileAtomically(connection, "new", 0600));
    }
    EXPECT_EQ(readIni(config, "RDP", "剪贴板"), "1");
    EXPECT_EQ(contentOf(connection), "new");
    // Two entries: config.ini and the connection file.
    EXPECT_EQ(entries(), 2u); // no temporary left beside them
    // Each replacement was tried again, through the pacing, for about a second before
    // the file was written in place.
    EXPECT_GE(pacing->total(), 2 * std::chrono::milliseconds(800));
    // With two held files, the total waiting must lie between 1.6 and 3 seconds.
    EXPECT_LE(pacing->total(), 2 * std::chrono::milliseconds(1500));
}

TEST_F(HeldFileTest, AFileThatCannotBeWrittenAtAllSaysSo)
{
    ASSERT_TRUE(writeIni(config, "RDP", "剪贴板", "0"));
    {
        // Only read sharing is granted, so neither a rename nor a write in place can succeed.
        // writeIni must return false and leave "0" in place.
        const Holder reader(config, FILE_SHARE_READ);
        ASSERT_TRUE(reader.holds());
        EXPECT_FALSE(writeIni(config, "RDP", "剪贴板", "1"));
    }
    EXPECT_EQ(readIni(config, "RDP", "剪贴板"), "0");
    // A single entry means the failed write left no temporary file behind.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(HeldFileTest, AFileWithASecondNameIsNotWrittenThrough)
{
    const std::string elsewhere = dir + "/另一个.ini";
    ASSERT_TRUE(writeIni(elsewhere, "RDP", "剪贴板", "0"));
    // CreateHardLinkW takes the new name first and the existing file second, so `config` becomes a
    // second name of `elsewhere`.
    ASSERT_TRUE(CreateHardLinkW(utf8Path(config).c_str(), utf8Path(elsewhere).c_str(), nullptr));
    {
        const Holder scanner(config, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(scanner.holds());
        // Writing in place would also change the content under the other name, so with rename
        // blocked the write is refused and `elsewhere` keeps "0".
        EXPECT_FALSE(writeIni(config, "RDP", "剪贴板", "1"));
    }
    EXPECT_EQ(readIni(elsewhere, "RDP", "剪贴板"), "0");
}
