/*
 * Checks how FileLocations chooses between keeping settings and state in the program directory
 * (Portable) and in the user's config and data homes (PerUser), and the helpers behind that
 * choice. The table tests give decide a record of program directory, config home, data home, a
 * may-keep-files callback and a path-trust callback. The TempTree tests run the real helpers and
 * systemLocationProbe on a temporary tree, with the XDG variables redirected by ScopedVariable. In
 * the cases shown the result is Portable when the folder may keep files and it and its kept files
 * are the user's own, and also when the homes are empty.
 */
#include "ReadOnlyDirectory.h"

#include "app/FileLocations.h"
#include "platform/DirectoryProbe.h"
#include "platform/PrivateDirectory.h"
#include "platform/UserDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

class TempTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "locations-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Masks with 07777 so setuid, setgid and sticky bits show too; a failed stat gives 0, which no
    // expected mode matches.
    static unsigned modeOf(const fs::path &path)
    {
        struct stat info
        {
        };
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    fs::path root;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable
{
public:
    // The name pointer is kept, not copied, so it must outlive the object, as string literals do.
    // Whether the variable existed decides whether the destructor restores the old value or
    // removes it.
    ScopedVariable(const char *name, const std::string &value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        m_had = std::getenv(name) != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char *m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace

// Each case records which directories the may-keep-files callback was asked about: once, about the
// program directory, even when the homes are empty. Settings go to configHome/cloudclient and
// state to dataHome/cloudclient, for example /x/cfg/cloudclient and /x/data/cloudclient.
TEST(FileLocations, Decision)
{
    struct Case
    {
        const char *name;
        bool mayKeepFiles;
        const char *configHome;
        const char *dataHome;
        FileLocations::Layout layout;
        const char *settingsDir;
        const char *stateDir;
    };
    using L = FileLocations::Layout;
    const Case cases[] = {
        {"writable program directory", true, "/h/.config", "/h/.local/share", L::Portable,
         "/opt/client", "/opt/client"},
        {"read-only program directory", false, "/h/.config", "/h/.local/share", L::PerUser,
         "/h/.config/cloudclient", "/h/.local/share/cloudclient"},
        {"own XDG homes", false, "/x/cfg", "/x/data", L::PerUser, "/x/cfg/cloudclient",
         "/x/data/cloudclient"},
        // Without a home there is nowhere better: the writes fail silently, as any failed
        // settings write does.
        {"no home", false, "", "", L::Portable, "/opt/client", "/opt/client"},
        {"no data home", false, "/h/.config", "", L::Portable, "/opt/client", "/opt/client"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> probed;
        const FileLocations locations = FileLocations::decide(
            {"/opt/client", c.configHome, c.dataHome,
             [&](const std::string &dir) {
                 probed.push_back(dir);
                 return c.mayKeepFiles;
             },
             [](const std::string &path) {
                 // Only the program directory is Own and every kept file is Missing, so no file
                 // stands in the way of Portable here.
                 return path == "/opt/client" ? PathTrust::Own : PathTrust::Missing;
             }});
        EXPECT_EQ(probed, std::vector<std::string>{"/opt/client"});
        EXPECT_EQ(locations.layout(), c.layout);
        EXPECT_EQ(locations.settingsDir(), c.settingsDir);
        EXPECT_EQ(locations.stateDir(), c.stateDir);
    }
    // A probe that is missing answers "no".
    EXPECT_TRUE(FileLocations::decide({"/opt/client", "/c", "/d", nullptr, nullptr}).isPerUser());
    // A writable answer with no trust callback still gives PerUser, so a missing trust probe also
    // answers no.
    EXPECT_TRUE(
        FileLocations::decide({"/opt/client", "/c", "/d", [](auto &) { return true; }, nullptr})
            .isPerUser());
}

// A program directory that the client may write keeps its files only when it is the
// user's own: otherwise another user could put an "update.exe" or a "config.ini" there
// first.
TEST(FileLocations, ProgramDirectoryMustBeTheUsersOwn)
{
    struct Case
    {
        const char *name;
        PathTrust folder;
        const char *foreign; // a kept file that is not the user's, or nullptr
        const char *own;     // a kept file that is the user's, or nullptr
        bool portable;
    };
    const Case cases[] = {
        {"own folder, nothing kept yet", PathTrust::Own, nullptr, nullptr, true},
        {"own folder and files", PathTrust::Own, nullptr, "config.ini", true},
        {"folder others may write", PathTrust::Foreign, nullptr, nullptr, false},
        {"folder gone", PathTrust::Missing, nullptr, nullptr, false},
        {"planted updater", PathTrust::Own, "update.exe", "config.ini", false},
        {"settings others may write", PathTrust::Own, "config.ini", nullptr, false},
        {"updater settings of another", PathTrust::Own, "更新配置.ini", nullptr, false},
        {"History of another", PathTrust::Own, "History", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Answers Foreign or Own only for the case's named file directly below /opt/client and
        // Missing for anything else, so a PerUser result in a foreign case shows decide asked
        // about that file.
        const auto trust = [&](const std::string &path) {
            if (path == "/opt/client")
                return c.folder;
            if (c.foreign && path == "/opt/client/" + std::string(c.foreign))
                return PathTrust::Foreign;
            if (c.own && path == "/opt/client/" + std::string(c.own))
                return PathTrust::Own;
            return PathTrust::Missing;
        };
        const FileLocations locations = FileLocations::decide(
            {"/opt/client", "/h/.config", "/h/.local/share", [](auto &) { return true; }, trust});
        EXPECT_EQ(locations.isPerUser(), !c.portable);
        // Portable cases keep state in the program directory; the others fall back to the data
        // home's cloudclient folder.
        EXPECT_EQ(locations.stateDir(), c.portable ? "/opt/client" : "/h/.local/share/cloudclient");
    }
}

// The same variable value is given to both functions. A trailing slash is trimmed from home and
// variable, so /srv/x/ gives /srv/x; a relative value falls back to the home; with no home and no
// valid variable both results are empty.
TEST(FileLocations, UserDirectories)
{
    struct Case
    {
        const char *home;
        const char *variable;
        const char *config;
        const char *data;
    };
    const Case cases[] = {
        {"/home/u", "", "/home/u/.config", "/home/u/.local/share"},
        {"/home/u/", "", "/home/u/.config", "/home/u/.local/share"},
        {"/home/u", "/srv/x/", "/srv/x", "/srv/x"},
        // A relative value is not valid for these variables.
        {"/home/u", "rel/dir", "/home/u/.config", "/home/u/.local/share"},
        {"", "", "", ""},
        {"", "/srv/x", "/srv/x", "/srv/x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(configHomeFrom(c.home, c.variable), c.config) << c.home << " " << c.variable;
        EXPECT_EQ(dataHomeFrom(c.home, c.variable), c.data) << c.home << " " << c.variable;
    }
}

// The listed bin folders count, while /usr, which holds two of them, does not, so a shared prefix
// is not enough.
TEST(FileLocations, SystemProgramDirectories)
{
    for (const char *dir : {"/usr/bin", "/bin", "/usr/local/bin", "/usr/games"})
        EXPECT_TRUE(isSystemProgramDirectory(dir)) << dir;
    for (const char *dir : {"/opt/cloudclient", "/home/u/cloudclient", "/usr", "/tmp", ""})
        EXPECT_FALSE(isSystemProgramDirectory(dir)) << dir;
}

TEST_F(TempTree, PrivateDirectoriesAreOwnerOnly)
{
    fs::create_directories(root / "home");
    fs::permissions(root / "home", fs::perms(0755));
    // Two levels are missing here, new and cloudclient, so both are created by the call.
    const fs::path made = root / "home" / "new" / "cloudclient";
    ASSERT_TRUE(makePrivateDirectory(made.string()));
    EXPECT_EQ(modeOf(made), 0700u);
    EXPECT_EQ(modeOf(root / "home" / "new"), 0700u); // created here
    EXPECT_EQ(modeOf(root / "home"), 0755u);         // the user's own, left alone

    // A folder made earlier with the default mode is made owner-only.
    fs::create_directories(root / "old");
    fs::permissions(root / "old", fs::perms(0775));
    ASSERT_TRUE(makePrivateDirectory((root / "old").string()));
    EXPECT_EQ(modeOf(root / "old"), 0700u);

    // A plain file, a path below a file and the empty path all return false.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(makePrivateDirectory((root / "file").string()));
    EXPECT_FALSE(makePrivateDirectory((root / "file" / "below").string()));
    EXPECT_FALSE(makePrivateDirectory(""));
}

TEST_F(TempTree, WritabilityProbeLeavesNothingBehind)
{
    // The probe must leave no file of its own behind; a missing folder or the empty path reads as
    // not writable.
    EXPECT_TRUE(isWritableDirectory(root.string()));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_FALSE(isWritableDirectory((root / "missing").string()));
    EXPECT_FALSE(isWritableDirectory(""));
}

// The real check, on the mode bits and owners (root may write anything, so access()
// would tell nothing).
TEST_F(TempTree, PathTrustLooksAtOwnerAndModeBits)
{
    const fs::path dir = root / "program";
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
    EXPECT_EQ(pathTrust(dir.string()), PathTrust::Own);
    EXPECT_EQ(pathTrust((dir / "missing").string()), PathTrust::Missing);
    // The empty path is Foreign, unlike a path that simply does not exist.
    EXPECT_EQ(pathTrust(""), PathTrust::Foreign);

    const fs::path file = dir / "config.ini";
    std::ofstream(file) << "x";
    const auto withMode = [&](unsigned mode) {
        fs::permissions(file, fs::perms(mode));
        return pathTrust(file.string());
    };
    // Without group or other write bits a file is Own, even at 0755; one such bit alone, as in
    // 0620 or 0602, makes it Foreign.
    for (const unsigned mode : {0600u, 0644u, 0755u, 0444u})
        EXPECT_EQ(withMode(mode), PathTrust::Own) << std::oct << mode;
    for (const unsigned mode : {0620u, 0602u, 0666u, 0775u})
        EXPECT_EQ(withMode(mode), PathTrust::Foreign) << std::oct << mode;
    fs::permissions(dir, fs::perms(01777)); // a shared folder such as /tmp
    EXPECT_EQ(pathTrust(dir.string()), PathTrust::Foreign);

    // A link counts by its owner: its own bits are always 0777.
    fs::create_symlink("config.ini", dir / "link");
    EXPECT_EQ(pathTrust((dir / "link").string()), PathTrust::Own);

    if (geteuid() != 0)
        return; // only root can give a file to another user
    // A 0755 file owned by another user is Foreign although nobody else may write it.
    std::ofstream(dir / "update.exe") << "x";
    fs::permissions(dir / "update.exe", fs::perms(0755));
    ASSERT_EQ(chown((dir / "update.exe").c_str(), 12345, 12345), 0);
    EXPECT_EQ(pathTrust((dir / "update.exe").string()), PathTrust::Foreign);
}

// The real decision on a program directory that the user can write: a group-writable
// folder, or a group-writable file of the client in it, sends the files to the user's
// folders. Holds for root as well.
TEST_F(TempTree, ProgramDirectoryThatOthersMayWriteIsNotUsed)
{
    const fs::path program = root / "program";
    fs::create_directories(program);
    fs::permissions(program, fs::perms(0755));
    const ScopedVariable config("XDG_CONFIG_HOME", (root / "config").string());
    const ScopedVariable data("XDG_DATA_HOME", (root / "data").string());
    // decide runs afresh for each check, so each result reflects the modes at that moment.
    const auto decided = [&] {
        return FileLocations::decide(systemLocationProbe(program.string()));
    };
    EXPECT_FALSE(decided().isPerUser());

    // Group write on the folder alone gives PerUser, with state under the redirected data home.
    fs::permissions(program, fs::perms(0775));
    EXPECT_TRUE(decided().isPerUser());
    EXPECT_EQ(decided().stateDir(), (root / "data" / "cloudclient").string());

    fs::permissions(program, fs::perms(0755));
    std::ofstream(program / "更新配置.ini") << "x";
    fs::permissions(program / "更新配置.ini", fs::perms(0664));
    EXPECT_TRUE(decided().isPerUser());
    fs::permissions(program / "更新配置.ini", fs::perms(0644));
    EXPECT_FALSE(decided().isPerUser());
    // A kept folder counts just like a kept file.
    fs::create_directory(program / "History");
    fs::permissions(program / "History", fs::perms(0777));
    EXPECT_TRUE(decided().isPerUser());
}

// The real decision, both ways: the same program directory, writable and then
// read-only, with the user's directories below the test's own home.
TEST_F(TempTree, ReadOnlyProgramDirectoryMovesTheFilesToTheUsersFolders)
{
    const fs::path program = root / "program";
    fs::create_directories(program);
    const ScopedVariable config("XDG_CONFIG_HOME", (root / "config").string());
    const ScopedVariable data("XDG_DATA_HOME", (root / "data").string());

    const FileLocations writable = FileLocations::decide(systemLocationProbe(program.string()));
    EXPECT_EQ(writable.layout(), FileLocations::Layout::Portable);
    EXPECT_EQ(writable.settingsDir(), program.string());
    EXPECT_EQ(writable.stateDir(), program.string());
    // createFolders succeeds for Portable without creating the per-user config home.
    EXPECT_TRUE(writable.createFolders());
    EXPECT_FALSE(fs::exists(root / "config"));

    cloud::test::ReadOnlyDirectory readOnly(program.string());
    // When the folder cannot be made read-only the rest of the test is skipped.
    if (!readOnly.ok())
        GTEST_SKIP() << cloud::test::ReadOnlyDirectory::kSkipReason;
    const FileLocations installed = FileLocations::decide(systemLocationProbe(program.string()));
    EXPECT_EQ(installed.layout(), FileLocations::Layout::PerUser);
    EXPECT_EQ(installed.settingsDir(), (root / "config" / "cloudclient").string());
    EXPECT_EQ(installed.stateDir(), (root / "data" / "cloudclient").string());
    // Both per-user folders are created owner-only, and nothing is written into the program
    // directory.
    ASSERT_TRUE(installed.createFolders());
    EXPECT_EQ(modeOf(root / "config" / "cloudclient"), 0700u);
    EXPECT_EQ(modeOf(root / "data" / "cloudclient"), 0700u);
    EXPECT_TRUE(fs::is_empty(program));
}
