/*
 * Checks how program paths are derived: the documents folder read from an XDG user-dirs file under
 * a temporary home, account settings files kept inside the documents folder, files beside the
 * program, and the History folder. The TempHome fixture makes a fresh home whose name has Chinese
 * characters and a blank, and it removes that home afterwards. userDirs writes a user-dirs.dirs
 * file into any configuration folder a test names.
 */
#include "app/ProgramPaths.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

class TempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A home with Chinese characters and a blank, as a customer's may have.
        std::string pattern = freshTempDirectory("张三 的家");
        // An empty string means no directory could be made, and the test stops here.
        ASSERT_FALSE(pattern.empty());
        home = utf8Path(pattern);
    }
    void TearDown() override { fs::remove_all(home); }

    void userDirs(const fs::path &configDir, const std::string &content)
    {
        // The configuration folder may not exist yet under the fresh home.
        fs::create_directories(configDir);
        std::ofstream(configDir / "user-dirs.dirs") << content;
    }

    fs::path home;
};

} // namespace

TEST_F(TempHome, DocumentsFolder)
{
    const std::string h = home.string();
    // With no user-dirs file and no configuration folder given, the result is home plus
    // "/Documents".
    EXPECT_EQ(documentsDirectoryFrom(h, ""), h + "/Documents");

    userDirs(home / ".config", "# written by xdg-user-dirs-update\n"
                               "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                               "XDG_DOCUMENTS_DIR=\"$HOME/文档/\"\n");
    // An empty second argument makes it read home/.config; $HOME is expanded and the trailing
    // slash is dropped.
    EXPECT_EQ(documentsDirectoryFrom(h, ""), h + "/文档");

    userDirs(home / "cfg", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    // A named configuration folder is used instead of home/.config, and an absolute entry is taken
    // as it is.
    EXPECT_EQ(documentsDirectoryFrom(h, (home / "cfg").string()), "/srv/docs");

    // A relative entry is not valid in the file; the usual folder stands instead.
    userDirs(home / "bad", "XDG_DOCUMENTS_DIR=\"docs\"\n");
    EXPECT_EQ(documentsDirectoryFrom(h, (home / "bad").string()), h + "/Documents");
}

TEST(ProgramPaths, AccountSettingsFileStaysInDocuments)
{
    struct Case
    {
        const char *title;
        const char *path;
    };
    const Case cases[] = {
        {"云", "/d/云.ini"}, {"", "/d/.ini"},       {"../../etc/cron.d/x", "/d/....etccron.dx.ini"},
        {"..", "/d/__.ini"}, {"a\\b", "/d/ab.ini"}, {"NUL", "/d/NUL_.ini"},
    };
    for (const Case &c : cases) {
        const std::string path = accountIniPathFor("/d", c.title);
        EXPECT_EQ(path, c.path) << c.title;
        // Whatever the title holds, the result stays directly inside the given folder.
        EXPECT_EQ(fs::path(path).parent_path(), "/d") << c.title;
    }
}

TEST_F(TempHome, ProgramDirectoryFiles)
{
    // The test binary itself must be found in the reported program directory, under either name.
    EXPECT_TRUE(fs::exists(utf8Path(programDirectory() + "/core_tests")) ||
                fs::exists(utf8Path(programDirectory() + "/core_tests.exe")));
    EXPECT_EQ(updateConfigPath("/opt/c"), "/opt/c/更新配置.ini");
    EXPECT_EQ(updaterPath("/opt/c"), "/opt/c/update.exe");

    EXPECT_TRUE(ensureHistoryDirectory(home.string()));
    EXPECT_TRUE(fs::is_directory(home / "History"));
    // Calling it again on an existing folder still succeeds.
    EXPECT_TRUE(ensureHistoryDirectory(home.string())); // already there

    std::ofstream(home / "file") << "x";
    // A plain file in the way of the parent folder makes it fail.
    EXPECT_FALSE(ensureHistoryDirectory((home / "file").string()));
}
