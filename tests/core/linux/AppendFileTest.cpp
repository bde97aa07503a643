#include "platform/AppendFile.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

mode_t modeOf(const fs::path &path)
{
    struct stat status = {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class AppendFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Appends one line; gives the reason when the file is refused.
    static std::string append(const fs::path &path, const char *line)
    {
        std::string error;
        std::FILE *file = AppendFile::open(path.string(), error);
        if (!file)
            return error.empty() ? std::string("refused without a reason") : error;
        std::fputs(line, file);
        std::fclose(file);
        return {};
    }

    const fs::path dir = freshTempDirectory("appendfile");
};

TEST_F(AppendFileTest, CreatesOwnerOnlyAndAppends)
{
    const fs::path log = dir / "client.log";
    const mode_t before = ::umask(0);
    EXPECT_EQ(append(log, "one\n"), "");
    ::umask(before);
    EXPECT_EQ(modeOf(log), 0600u);
    EXPECT_EQ(append(log, "two\n"), "");
    EXPECT_EQ(fileText(log), "one\ntwo\n");

    // A file of ours that others could read is narrowed to its owner.
    const fs::path old = dir / "old.log";
    std::ofstream(old) << "kept\n";
    ::chmod(old.c_str(), 0644);
    EXPECT_EQ(append(old, "more\n"), "");
    EXPECT_EQ(modeOf(old), 0600u);
    EXPECT_EQ(fileText(old), "kept\nmore\n");
}

// What another user could leave in a shared folder in the log file's place: each is refused
// and what it leads to is left as it was.
TEST_F(AppendFileTest, RefusesLinksAndOtherUsersFiles)
{
    const fs::path target = dir / "victim";
    std::ofstream(target) << "untouched\n";

    const fs::path symlink = dir / "sym.log";
    fs::create_symlink(target, symlink);
    EXPECT_NE(append(symlink, "x\n").find("symbolic link"), std::string::npos);

    const fs::path hardlink = dir / "hard.log";
    fs::create_hard_link(target, hardlink);
    EXPECT_NE(append(hardlink, "x\n").find("hard link"), std::string::npos);

    const fs::path fifo = dir / "fifo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(append(fifo, "x\n"), "");
    EXPECT_NE(append(dir, "x\n"), "");
    EXPECT_EQ(fileText(target), "untouched\n");

    // Only root can hand a file to someone else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const fs::path foreign = dir / "foreign.log";
    std::ofstream(foreign) << "theirs\n";
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_NE(append(foreign, "x\n").find("another user"), std::string::npos);
    EXPECT_EQ(fileText(foreign), "theirs\n");
}

} // namespace
