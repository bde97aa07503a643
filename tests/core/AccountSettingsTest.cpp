#include "app/AccountSettings.h"
#include "app/IniFile.h"
#include "app/UpdateSettings.h"

#include "support/TestDirectory.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

class SettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = freshTempDirectory("settings");
        ASSERT_FALSE(pattern.empty());
        m_dir = utf8Path(pattern);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A key of the test's own (Linux); Windows keeps the user's key itself.
    PasswordProtection protection() const
    {
        return PasswordProtection((m_dir / "key" / "rdp.key").string());
    }

    std::string content(const std::string &file) const
    {
        std::ifstream in(utf8Path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_dir;
};

TEST_F(SettingsFiles, RememberedAccountRoundTrip)
{
    const AccountSettings settings(m_dir.string() + "/云.ini", protection());
    ASSERT_TRUE(settings.saveAutoSignIn(true));
    ASSERT_TRUE(settings.saveRemember(true, "a1", "secret密码"));
    const std::string sealed = readIni(settings.path(), "Config", "mm2");
    EXPECT_EQ(content(settings.path()),
              "[Config]\r\nzdlogin=1\r\nRememberaccount=1\r\nzh=a1\r\nmm2=" + sealed + "\r\n");
    EXPECT_EQ(sealed.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    const auto restored = settings.restore();
    EXPECT_TRUE(restored.remember);
    EXPECT_EQ(restored.accountName, "a1");
    EXPECT_EQ(restored.password, "secret密码");
    EXPECT_TRUE(restored.autoSignIn);

    // Unticking clears the account and the password and keeps the automatic sign-in.
    ASSERT_TRUE(settings.saveRemember(false, "a1", "secret密码"));
    EXPECT_EQ(content(settings.path()),
              "[Config]\r\nzdlogin=1\r\nRememberaccount=0\r\nzh=\r\nmm2=\r\n");
    const auto cleared = settings.restore();
    EXPECT_FALSE(cleared.remember);
    EXPECT_FALSE(cleared.autoSignIn); // not even looked at while remembering is off

    // An empty password is remembered as none, with the automatic sign-in kept.
    ASSERT_TRUE(settings.saveRemember(true, "a1", ""));
    EXPECT_EQ(readIni(settings.path(), "Config", "mm2"), "");
    EXPECT_EQ(settings.restore().password, "");
    EXPECT_TRUE(settings.restore().autoSignIn);
}

// A file of an earlier version holds the password in clear text under `mm`: it still
// signs in, and the next save seals it and takes `mm` out (every line of it).
TEST_F(SettingsFiles, ClearTextPasswordIsReadAndSealedAtTheNextSave)
{
    const AccountSettings settings(m_dir.string() + "/old.ini", protection());
    std::ofstream(utf8Path(settings.path()), std::ios::binary)
        << "[Config]\r\nRememberaccount=1\r\nzh=a1\r\nmm=p1-secret\r\nzdlogin=1\r\n"
           "mm=p2-secret\r\n[Other]\r\nmm=kept\r\n";
    const auto old = settings.restore();
    EXPECT_EQ(old.accountName, "a1");
    EXPECT_EQ(old.password, "p1-secret");
    EXPECT_TRUE(old.autoSignIn);

    ASSERT_TRUE(settings.saveRemember(true, old.accountName, old.password));
    const std::string file = content(settings.path());
    EXPECT_EQ(file.find("secret"), std::string::npos) << file;
    EXPECT_EQ(file.find("mm="), file.find("[Other]\r\nmm=kept") + 9) << file;
    const auto upgraded = settings.restore();
    EXPECT_EQ(upgraded.password, "p1-secret");
    EXPECT_TRUE(upgraded.autoSignIn);
}

// Another user's or machine's file, or a damaged value: the account is still offered,
// without a password and without an automatic sign-in that could only fail.
TEST_F(SettingsFiles, SealedPasswordThatDoesNotOpenReadsAsNone)
{
    const AccountSettings settings(m_dir.string() + "/account.ini", protection());
    ASSERT_TRUE(settings.saveAutoSignIn(true));
    ASSERT_TRUE(settings.saveRemember(true, "a1", "p1"));
    std::string sealed = readIni(settings.path(), "Config", "mm2");
    sealed[40] = sealed[40] == 'A' ? 'B' : 'A';
    for (const std::string &value : {sealed, std::string("p1"), std::string("0")}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(writeIni(settings.path(), "Config", "mm2", value));
        const auto restored = settings.restore();
        EXPECT_TRUE(restored.remember);
        EXPECT_EQ(restored.accountName, "a1");
        EXPECT_EQ(restored.password, "");
        EXPECT_FALSE(restored.autoSignIn);
    }
}

// It holds the password: on Linux the file itself keeps others out.
TEST_F(SettingsFiles, AccountFileIsTheOwnersAlone)
{
    const AccountSettings settings(m_dir.string() + "/account.ini", protection());
    ASSERT_TRUE(settings.saveRemember(true, "a1", "p1"));
    EXPECT_EQ(fs::status(settings.path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsFiles, FlagValues)
{
    const std::pair<const char *, bool> flags[] = {{"1", true},    {"01", true}, {"1x", true},
                                                   {"yes", false}, {"0", false}, {"", false},
                                                   {"11", false}};
    const AccountSettings settings((m_dir / "account.ini").string());
    for (const auto &[text, set] : flags) {
        std::ofstream(utf8Path(settings.path()))
            << "[Config]\nRememberaccount=" << text << "\nzh=u\nzdlogin=1\n";
        const auto restored = settings.restore();
        EXPECT_EQ(restored.remember, set) << text;
        EXPECT_EQ(restored.autoSignIn, set) << text;
        EXPECT_EQ(restored.accountName, set ? "u" : "") << text;
    }
}

TEST_F(SettingsFiles, UpdateAddress)
{
    const UpdateSettings settings(m_dir.string() + "/" + std::string(UpdateSettings::kFileName));
    ASSERT_TRUE(settings.saveApiAddress("http://old/khd?act="));
    ASSERT_TRUE(settings.saveApiAddress("http://api.example/khd?act="));
    EXPECT_EQ(settings.apiAddress(), "http://api.example/khd?act=");
    EXPECT_EQ(content(settings.path()),
              "[\xB8\xFC\xD0\xC2]\r\nAPI\xB5\xD8\xD6\xB7=http://api.example/khd?act=\r\n");
}

} // namespace
