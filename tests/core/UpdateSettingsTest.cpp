/*
 * Checks the updater's settings helpers. It reads the update address and the installation mark
 * from a GBK-encoded INI file written into a fresh temporary directory. It also derives a site
 * root from an address and builds a package file name from a version. File tests write their own
 * file, rewriting it for each case, and delete the directory at the end. A missing file gives an
 * empty address or the Unpacked installation rather than an error.
 */
#include "UpdateSettings.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace updater;
namespace fs = std::filesystem;

TEST(UpdateSettings, ReadsTheAddressFromTheGbkFile)
{
    // An empty result means no directory was made; the assertion stops the test before anything is
    // written.
    std::string pattern = freshTempDirectory("update-ini");
    ASSERT_FALSE(pattern.empty());
    const fs::path ini = utf8Path(pattern) / "settings.ini";
    // "[更新]" and "API地址" in GBK, CR LF line ends, another section first.
    std::ofstream(ini, std::ios::binary)
        << "[other]\r\nAPI\xB5\xD8\xD6\xB7=wrong\r\n"
           "[\xB8\xFC\xD0\xC2]\r\nAPI\xB5\xD8\xD6\xB7=http://127.0.0.1:8360/khd?act=\r\n";
    // The same key under the first section holds "wrong", so a match shows the lookup is confined
    // to the update section and copes with CR LF line ends.
    EXPECT_EQ(readUpdateAddress(ini.string()), "http://127.0.0.1:8360/khd?act=");
    // A missing file reads as an empty address.
    EXPECT_EQ(readUpdateAddress((utf8Path(pattern) / "missing.ini").string()), "");
    fs::remove_all(pattern);
}

TEST(UpdateSettings, SiteAddress)
{
    struct Case
    {
        const char *address;
        const char *site;
    };
    // The site keeps scheme, host and optional port and adds a trailing slash. Path and query are
    // dropped, even a query with no slash before it. An empty host, a non-http scheme or user info
    // before the host gives empty.
    const Case cases[] = {
        {"http://127.0.0.1:8360/khd?act=", "http://127.0.0.1:8360/"},
        {"https://api.example.com/khd?act=", "https://api.example.com/"},
        {"http://api.example.com?x", "http://api.example.com/"},
        {"http://api.example.com", "http://api.example.com/"},
        {"", ""},
        {"http:///khd", ""},
        {"file:///etc/passwd", ""},
        {"http://user@evil.example/", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(siteAddressOf(c.address), c.site) << c.address;
}

TEST(UpdateSettings, InstallationMark)
{
    using cloud::Installation;
    const std::string pattern = freshTempDirectory("update-ini");
    ASSERT_FALSE(pattern.empty());
    // Only a recognised value under the update section selects LinuxPackage or WindowsSetup. An
    // empty or unknown value, a missing key, the key in another section, or a missing file all
    // fall back to Unpacked.
    struct Case
    {
        const char *content; // GBK
        Installation installation;
    };
    // "[更新]", "安装方式=软件包" and "安装方式=安装程序" in GBK.
    const Case cases[] = {
        {"[\xB8\xFC\xD0\xC2]\r\n\xB0\xB2\xD7\xB0\xB7\xBD\xCA\xBD=\xC8\xED\xBC\xFE\xB0\xFC\r\n",
         Installation::LinuxPackage},
        {"[\xB8\xFC\xD0\xC2]\r\n\xB0\xB2\xD7\xB0\xB7\xBD\xCA\xBD="
         "\xB0\xB2\xD7\xB0\xB3\xCC\xD0\xF2\r\n",
         Installation::WindowsSetup},
        {"[\xB8\xFC\xD0\xC2]\r\nAPI\xB5\xD8\xD6\xB7=http://h/khd?act=\r\n", Installation::Unpacked},
        {"[\xB8\xFC\xD0\xC2]\r\n\xB0\xB2\xD7\xB0\xB7\xBD\xCA\xBD=\r\n", Installation::Unpacked},
        {"[\xB8\xFC\xD0\xC2]\r\n\xB0\xB2\xD7\xB0\xB7\xBD\xCA\xBD=apt\r\n", Installation::Unpacked},
        {"[other]\r\n\xB0\xB2\xD7\xB0\xB7\xBD\xCA\xBD=\xC8\xED\xBC\xFE\xB0\xFC\r\n",
         Installation::Unpacked},
    };
    const fs::path ini = utf8Path(pattern) / "settings.ini";
    for (const Case &c : cases) {
        // trunc rewrites the one file for each case, so nothing from an earlier case carries into
        // the next.
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(recordedInstallation(ini.string()), c.installation) << c.content;
    }
    EXPECT_EQ(recordedInstallation((utf8Path(pattern) / "missing.ini").string()),
              Installation::Unpacked);
    fs::remove_all(pattern);
}

TEST(UpdateSettings, PackageFileNameTakesOnlyAPackageVersion)
{
#if defined(__x86_64__)
    struct Case
    {
        const char *version;
        const char *file;
    };
    // Only "3.9" and "4.0-1" reach the name. Any other value, including an empty one, a trailing
    // line end, path separators, shell characters or a leading letter, is replaced by the fixed
    // placeholder.
    const Case cases[] = {
        {"3.9", "cloudclient_3.9_amd64.deb"},
        {"4.0-1", "cloudclient_4.0-1_amd64.deb"},
        {"", "cloudclient_<版本>_amd64.deb"},
        {"3.9\r\n", "cloudclient_<版本>_amd64.deb"},
        {"../../x", "cloudclient_<版本>_amd64.deb"},
        {"3.9; rm -rf ~", "cloudclient_<版本>_amd64.deb"},
        {"v3.9", "cloudclient_<版本>_amd64.deb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(packageFileName(c.version), c.file) << c.version;
#else
    // Every expected name ends in _amd64.deb, so other architectures skip rather than fail.
    GTEST_SKIP() << "the table is written for amd64";
#endif
}
