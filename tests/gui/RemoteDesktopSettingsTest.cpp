/*
 * Checks how remote desktop options are stored and read back. Saving the design defaults writes
 * nineteen keys in a fixed order as GBK, and loading returns exactly what was saved, even from a
 * folder with a Chinese name. The per-connection load reads the file anew on each call, fills
 * defaults for missing or empty values, and splits the window size into width and height.
 */
#include "remote/RemoteDesktopSettings.h"

#include "app/IniFile.h"
#include "platform/Gbk.h"
#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace cloud;
using cloud::test::TempDirectory;

namespace {

std::vector<std::string> keyOrder(const std::string &fileBytes)
{
    std::vector<std::string> keys;
    // Converts the GBK bytes to UTF-8 first, so the keys compare with UTF-8 literals. Lines
    // without '=', such as the section header, are skipped, and a trailing CR stays after the '='
    // so it never reaches a key.
    std::istringstream lines(gbkToUtf8(fileBytes));
    std::string line;
    while (std::getline(lines, line)) {
        if (const std::size_t eq = line.find('='); eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
    }
    return keys;
}

} // namespace

TEST(RemoteDesktopSettings, SavesTheNineteenKeysInOrderAsGbk)
{
    TempDirectory dir;
    const std::string config = configFilePath(dir.path().string());
    // configFilePath appends /config.ini to the directory.
    EXPECT_EQ(config, dir.path().string() + "/config.ini");
    ASSERT_TRUE(saveRemoteSettings(config, RemoteDesktopSettings::designDefaults()));

    const std::string bytes = TempDirectory::bytesOf(config);
    EXPECT_EQ(keyOrder(bytes),
              (std::vector<std::string>{"窗口模式", "窗口数据", "监视器颜色", "磁盘映射",
                                        "本地驱动器", "剪贴板", "打印机", "串行口", "智能卡",
                                        "重连", "强制模式", "压缩", "全屏栏", "桌面背景",
                                        "桌面主题", "PnP设备", "录音", "音频播放", "组合键"}));
    // The size's × is the GBK character A1 C1.
    EXPECT_NE(bytes.find("800\xA1\xC1"
                         "600"),
              std::string::npos);
    // Reading back the saved defaults gives them unchanged.
    EXPECT_EQ(loadStoredRemoteSettings(config), RemoteDesktopSettings::designDefaults());
}

// The directory's name has Chinese characters and a blank, as a customer's has: the
// stored choices are found there, not taken for missing (which would show the design
// and store it over them).
TEST(RemoteDesktopSettings, StoredChoicesAreFoundInAChineseFolder)
{
    TempDirectory dir;
    const std::string config = configFilePath(dir.text());
    RemoteDesktopSettings stored = RemoteDesktopSettings::designDefaults();
    stored.colorDepth = "16";
    stored.printers = "1";
    ASSERT_TRUE(saveRemoteSettings(config, stored));
    EXPECT_EQ(loadStoredRemoteSettings(config), stored);
}

TEST(RemoteDesktopSettings, ConnectionDefaultsWithoutAFile)
{
    TempDirectory dir;
    // With no file, the stored load reports nothing, while the connection load still gives usable
    // values: only clipboard, reconnect and connection bar on, and an 800 by 600 window.
    EXPECT_EQ(loadStoredRemoteSettings(dir.file("config.ini")), std::nullopt);

    const ConnectionSettings c = loadRemoteSettingsForConnection(dir.file("config.ini"));
    RemoteDesktopSettings expected;
    expected.clipboard = "1";
    expected.reconnect = "1";
    expected.connectionBar = "1";
    EXPECT_EQ(c.values, expected);
    EXPECT_EQ(c.width, "800");
    EXPECT_EQ(c.height, "600");
}

TEST(RemoteDesktopSettings, ConnectionReadsTheFileAnewAndSkipsTheMappingSwitch)
{
    TempDirectory dir;
    const std::string config = dir.file("config.ini");
    RemoteDesktopSettings stored = RemoteDesktopSettings::designDefaults();
    stored.windowMode = "0";
    stored.windowSize = "1440×900";
    stored.clipboard = "0";
    stored.driveMapping = "1";
    stored.localDrives = "/;/home;";
    saveRemoteSettings(config, stored);

    ConnectionSettings c = loadRemoteSettingsForConnection(config);
    EXPECT_EQ(c.values.windowMode, "0");
    EXPECT_EQ(c.width, "1440");
    EXPECT_EQ(c.height, "900");
    EXPECT_EQ(c.values.clipboard, "0"); // only empty becomes "1"
    EXPECT_EQ(c.values.localDrives, "/;/home;");
    EXPECT_EQ(c.values.driveMapping, ""); // a connection does not read it

    // Changed after the first load; the second load sees both changes, and the emptied 重连 value
    // comes back as 1.
    writeIni(config, "RDP", "窗口数据", "1024×768");
    writeIni(config, "RDP", "重连", "");
    c = loadRemoteSettingsForConnection(config);
    EXPECT_EQ(c.width, "1024");
    EXPECT_EQ(c.values.reconnect, "1");
}

TEST(RemoteDesktopSettings, SizeRule)
{
    struct Case
    {
        const char *text, *width, *height;
    };
    // Width and height are the first and second pieces split at ×: "×600" gives an empty width,
    // "1×2×3" gives 1 and 2, and text without × falls back to 800 by 600.
    const Case cases[] = {
        {"", "800", "600"},         {"1680×1050", "1680", "1050"},
        {"1024x768", "800", "600"}, // an ASCII x is no ×: the usual size stands in
        {"abc", "800", "600"},      {"×600", "", "600"},
        {"1440×", "1440", ""},      {"1×2×3", "1", "2"}, // first and second piece
    };
    for (const Case &c : cases) {
        const auto [width, height] = windowDimensions(c.text);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}
