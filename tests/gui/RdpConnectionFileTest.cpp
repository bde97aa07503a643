#include "remote/RdpConnectionFile.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

using namespace cloud;
using cloud::test::TempDirectory;

namespace {

// The file's lines by their name (the text before the type prefix).
std::map<std::string, std::string> linesOf(const std::string &text)
{
    // Each line maps the text before its first colon to the text after the type letter and its
    // colon, so "desktopwidth:i:800" gives desktopwidth → 800.
    std::map<std::string, std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last line has no CR LF, so find returns npos, clamped to the size; start then passes
        // the size and the loop ends.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        lines[line.substr(0, line.find(':'))] = line.substr(line.find(':') + 3);
        start = end + 2;
    }
    return lines;
}

std::map<std::string, std::string> filled(const ConnectionSettings &settings)
{
    return linesOf(RdpConnectionFile::fill(settings, {"1.2.3.4", "3389"}, "AB0"));
}

} // namespace

TEST(RdpConnectionFile, TemplateShape)
{
    const std::string &text = RdpConnectionFile::templateText();
    // Forty-six breaks make 47 lines, because the template has no trailing break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 46); // 47 lines
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 46); // every break is CR LF
    EXPECT_TRUE(text.starts_with("screen mode id:i:%窗口模式%\r\n"));
    EXPECT_TRUE(text.ends_with("\r\nuse redirection server name:i:0"));
}

TEST(RdpConnectionFile, WithoutAnyStoredOption)
{
    TempDirectory dir;
    // Settings are loaded from a path in an empty temporary directory. This gives 800×600, the
    // administrator user and mostly empty options.
    const auto lines = filled(loadRemoteSettingsForConnection(dir.file("config.ini")));
    const std::map<std::string, std::string> expected = {
        {"screen mode id", ""},
        {"desktopwidth", "800"},
        {"desktopheight", "600"},
        {"session bpp", ""},
        {"full address", "1.2.3.4:3389"},
        {"compression", ""},
        {"keyboardhook", ""},
        {"audiomode", ""},
        {"redirectprinters", ""},
        {"redirectcomports", ""},
        {"redirectsmartcards", ""},
        {"displayconnectionbar", "1"},
        {"autoreconnection enabled", "1"},
        {"username", "administrator"},
        {"domain", ""},
        {"password 51", "AB0"},
        {"disable wallpaper", ""},
        {"disable themes", ""},
        {"audiocapturemode", ""},
        {"redirectclipboard", "1"},
        {"drivestoredirect", ""},
        {"devicestoredirect", ""},
    };
    // Only the names listed are checked, so other template lines may hold anything.
    for (const auto &[name, value] : expected)
        EXPECT_EQ(lines.at(name), value) << name;
}

// The address comes from the service and config.ini from anyone who can edit it: a value
// never adds a line of its own (here a shell the remote desktop would start), and a value
// that names a placeholder is written as it stands, not filled in.
TEST(RdpConnectionFile, ValuesCannotAddLinesOrFillPlaceholders)
{
    ConnectionSettings s;
    // Everything from the first line break on is dropped, so "32\r\n..." is written as plain 32.
    s.values.colorDepth = "32\r\nalternate shell:s:evil.exe";
    // The placeholder's name is written as literal text; substituted values are not filled a
    // second time.
    s.values.compression = "%密码%";
    const std::string text = RdpConnectionFile::fill(
        s, {"203.0.113.7\nshell working directory:s:C:\\evil", "3389"}, "AB0");
    // Still 46 breaks, so no value added a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 46);
    EXPECT_EQ(text.find("evil"), std::string::npos);
    const auto lines = linesOf(text);
    EXPECT_EQ(lines.at("session bpp"), "32");
    EXPECT_EQ(lines.at("compression"), "%密码%");
    EXPECT_EQ(lines.at("full address"), "203.0.113.7");
}

TEST(RdpConnectionFile, OptionsMapIntoTheFile)
{
    ConnectionSettings s;
    s.values = RemoteDesktopSettings::designDefaults();

    // Full screen keeps the stored size.
    s.values.windowMode = "0";
    s.width = "1440";
    s.height = "900";
    auto lines = filled(s);
    EXPECT_EQ(lines.at("screen mode id"), "2");
    EXPECT_EQ(lines.at("desktopwidth"), "1440");
    EXPECT_EQ(lines.at("desktopheight"), "900");

    // Mapping off and on.
    EXPECT_EQ(lines.at("drivestoredirect"), "");
    // Under designDefaults, drive mapping leaves drivestoredirect empty and smart cards are
    // written as 0.
    EXPECT_EQ(lines.at("redirectsmartcards"), "0");
    s.values.driveMapping = s.values.smartCards = "1";
    s.values.localDrives = "/;/home;";
    lines = filled(s);
    EXPECT_EQ(lines.at("drivestoredirect"), "/;/home;");
    EXPECT_EQ(lines.at("redirectsmartcards"), "1");
    // Mapped drives go through drivestoredirect; redirectdrives stays 0 even with mapping on.
    EXPECT_EQ(lines.at("redirectdrives"), "0");

    // Background and theme are shown as "disable" values.
    struct Case
    {
        const char *stored, *written;
    };
    // Stored "1" and "0" are swapped when written as "disable" values; any other value, including
    // empty, passes through unchanged.
    for (const Case &c : {Case{"1", "0"}, Case{"0", "1"}, Case{"7", "7"}, Case{"", ""}}) {
        s.values.wallpaper = s.values.themes = c.stored;
        lines = filled(s);
        EXPECT_EQ(lines.at("disable wallpaper"), c.written) << c.stored;
        EXPECT_EQ(lines.at("disable themes"), c.written) << c.stored;
    }
    for (const Case &c : {Case{"1", "1"}, Case{"0", "2"}, Case{"x", "x"}})
        EXPECT_EQ(RdpConnectionFile::screenMode(c.stored), c.written);
}

TEST(RdpConnectionFile, BytesOnDiskMatchTheFixture)
{
    ConnectionSettings s;
    RemoteDesktopSettings &v = s.values;
    v.windowMode = "0";
    // windowSize is a display text; the written size comes from width and height.
    v.windowSize = "1280×800";
    v.colorDepth = "24";
    v.localDrives = "/;/数据;";
    v.clipboard = "0";
    v.printers = "1";
    v.serialPorts = "0";
    v.smartCards = "1";
    v.reconnect = "1";
    v.compression = "1";
    v.connectionBar = "0";
    v.wallpaper = "0";
    v.themes = "1";
    v.pnpDevices = "1";
    v.audioCapture = "1";
    v.audioPlayback = "0";
    v.keyboardHook = "1";
    s.width = "1280";
    s.height = "800";

    TempDirectory dir;
    const std::string path = dir.file("203.0.113.7.rdp");
    ASSERT_TRUE(RdpConnectionFile::write(
        path, RdpConnectionFile::fill(s, {"203.0.113.7", "3390"}, "0A1B0")));
    // Byte-for-byte comparison with the fixture, which covers the CR LF breaks and the UTF-8 drive
    // path /数据.
    EXPECT_EQ(TempDirectory::bytesOf(path),
              TempDirectory::bytesOf(CLOUD_SOURCE_DIR "/tests/gui/data/connection.rdp"));
    // Writing again replaces the file whole.
    ASSERT_TRUE(RdpConnectionFile::write(path, "x"));
    EXPECT_EQ(TempDirectory::bytesOf(path), "x");
    // Exactly one entry remains in the directory, so the rewrite leaves no second file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Linux has no data protection bound to the user: the file keeps others out itself.
TEST(RdpConnectionFile, FileIsReadableByItsOwnerOnly)
{
    TempDirectory dir;
    const std::string path = dir.file("203.0.113.7.rdp");
    ASSERT_TRUE(RdpConnectionFile::write(path, "password 51:b:0A1B0"));
    const auto permissions = std::filesystem::status(path).permissions();
    // Masking with perms::all must leave exactly owner read and write, which is mode 0600.
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(RdpConnectionFile, HostNamesStayInsideHistory)
{
    struct Case
    {
        const char *host, *name;
    };
    // Slashes, backslashes and each ".." are removed. So "...." leaves nothing and gives ".rdp",
    // while ".../" leaves one dot and gives "..rdp".
    const Case cases[] = {
        {"1.2.3.4", "1.2.3.4.rdp"},
        {"host.example.com", "host.example.com.rdp"},
        {"../../etc/passwd", "etcpasswd.rdp"},
        {"..\\..\\x", "x.rdp"},
        {"....", ".rdp"},
        {".../", "..rdp"},
        {"/abs/path", "abspath.rdp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RdpConnectionFile::fileName(c.host), c.name) << c.host;
    // The file name is placed in History under the given client folder.
    EXPECT_EQ(RdpConnectionFile::pathFor("/opt/client", "1.2.3.4"),
              "/opt/client/History/1.2.3.4.rdp");
}
