#include "app/AccountSettings.h"
#include "app/IniFile.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

// A settings file that a child process keeps rewriting, round after round, until it is
// killed. Each round writes every key with the round's value; the values are long so that
// a kill often lands inside a write (a file of a few hundred kilobytes).
struct RewrittenFile
{
    const char *name;
    std::string section;
    std::vector<std::string> keys; // in the order the file holds them
    // The values a key may hold: one per round, rounds repeating after three.
    std::function<std::string(const std::string &key, int round)> value;
    // One round of writes, through the program's own settings code.
    std::function<void(const std::string &path, int round)> writeRound;
    unsigned mode; // the permission bits the file keeps; 0: as the umask allows
};

std::string padded(const std::string &head, int round)
{
    return head + "-" + std::to_string(round % 3) + std::string(60000 + 30000 * (round % 3), 'x');
}

RewrittenFile accountFile()
{
    RewrittenFile f;
    f.name = "云.ini";
    f.section = "Config";
    // The account name makes the file long; a sealed password is never the same twice,
    // so the rounds store none.
    f.keys = {"Rememberaccount", "zh", "mm2", "zdlogin"};
    f.value = [](const std::string &key, int round) -> std::string {
        if (key == "Rememberaccount")
            return "1";
        if (key == "zdlogin")
            return round % 2 ? "1" : "0";
        return key == "zh" ? padded("账号", round) : std::string();
    };
    f.writeRound = [](const std::string &path, int round) {
        const AccountSettings settings(path);
        settings.saveRemember(true, padded("账号", round), "");
        settings.saveAutoSignIn(round % 2);
    };
    f.mode = 0600;
    return f;
}

RewrittenFile remoteConfigFile()
{
    RewrittenFile f;
    f.name = "config.ini";
    f.section = "RDP";
    f.keys = {"窗口模式", "窗口数据", "监视器颜色", "磁盘映射", "本地驱动器", "剪贴板", "组合键"};
    f.value = [](const std::string &key, int round) { return padded(key, round); };
    f.writeRound = [keys = f.keys](const std::string &path, int round) {
        for (const std::string &key : keys)
            writeIni(path, "RDP", key, padded(key, round));
    };
    f.mode = 0;
    return f;
}

std::string bytesOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file is whole when it holds the section and every key in its place, each with a
// value that some round wrote completely; a torn or half-replaced file matches none.
::testing::AssertionResult isWhole(const RewrittenFile &f, const std::string &bytes)
{
    const std::string text = gbkToUtf8(bytes);
    std::string expectedStart = "[" + f.section + "]\r\n";
    if (!text.starts_with(expectedStart))
        return ::testing::AssertionFailure() << "section line missing, " << text.size() << " bytes";
    std::size_t at = expectedStart.size();
    for (const std::string &key : f.keys) {
        bool matched = false;
        for (int round = 0; round < 3 && !matched; ++round) {
            const std::string line = key + "=" + f.value(key, round) + "\r\n";
            if (text.compare(at, line.size(), line) == 0) {
                at += line.size();
                matched = true;
            }
        }
        if (!matched)
            return ::testing::AssertionFailure() << "key " << key << " torn at byte " << at;
    }
    if (at != text.size())
        return ::testing::AssertionFailure() << (text.size() - at) << " stray bytes at the end";
    return ::testing::AssertionSuccess();
}

class KilledWriter : public ::testing::TestWithParam<RewrittenFile (*)()>
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "killed-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// The program can be killed at any moment (power cut, session end, a task manager); every
// settings write must leave either the file as it was or the file as the write meant it.
TEST_P(KilledWriter, FileIsAlwaysTheOldOrTheNewVersion)
{
    const RewrittenFile f = GetParam()();
    const std::string path = (m_dir / f.name).string();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const unsigned mode = f.mode ? f.mode : (0666 & ~mask);
    f.writeRound(path, 0);
    ASSERT_TRUE(isWhole(f, bytesOf(path)));

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 6000);
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = kill;; ++round)
                f.writeRound(path, round);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(isWhole(f, bytesOf(path))) << "after kill " << kill;
        struct stat info
        {
        };
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 0777, mode) << "after kill " << kill;
    }
    // The file still takes writes, and holds what was written last.
    f.writeRound(path, 1);
    const std::string line = f.keys[1] + "=" + f.value(f.keys[1], 1) + "\r\n";
    EXPECT_NE(gbkToUtf8(bytesOf(path)).find(line), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, KilledWriter,
                         ::testing::Values(&accountFile, &remoteConfigFile), [](const auto &info) {
                             return std::string(info.index == 0 ? "AccountSettings" : "ConfigIni");
                         });

} // namespace
