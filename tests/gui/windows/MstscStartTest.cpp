// mstsc is started from the system folder, never from the program directory or the
// current folder, which Windows searches first for a program named without a path.
#include "app/ProgramPaths.h"
#include "platform/SystemPaths.h"
#include "remote/MstscLauncher.h"
#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cloud;
namespace fs = std::filesystem;

namespace {

// The stand-in (tests/tools/StandIn.cpp) copied to `path` for the test's length.
class PlantedProgram
{
public:
    explicit PlantedProgram(const fs::path &path) : m_path(path)
    {
        std::error_code error;
        m_planted = fs::copy_file(utf8Path(programDirectory()) / "stand_in.exe", path,
                                  fs::copy_options::overwrite_existing, error);
    }
    ~PlantedProgram()
    {
        std::error_code error;
        fs::remove(m_path, error);
    }
    PlantedProgram(const PlantedProgram &) = delete;
    PlantedProgram &operator=(const PlantedProgram &) = delete;
    bool planted() const { return m_planted; }

private:
    fs::path m_path;
    bool m_planted = false;
};

LaunchOutcome::Kind launch()
{
    return MstscLauncher().run({{}, "", "C:/云 客户端/History/1.2.3.4.rdp", "2"}).kind;
}

} // namespace

TEST(MstscStart, OnlyTheSystemFoldersClientIsStarted)
{
    const fs::path system = utf8Path(SystemPaths::systemDirectory()) / "mstsc.exe";
    if (fs::exists(system))
        GTEST_SKIP() << "the system has its own mstsc, which the test would start";
    const std::string current = freshTempDirectory("当前 目录");
    const fs::path before = fs::current_path();
    ASSERT_TRUE(SystemPaths::changeDirectory(current));
    {
        const PlantedProgram besideClient(utf8Path(programDirectory()) / "mstsc.exe");
        const PlantedProgram inCurrent(utf8Path(current) / "mstsc.exe");
        ASSERT_TRUE(besideClient.planted() && inCurrent.planted());
        EXPECT_EQ(launch(), LaunchOutcome::Kind::Abandoned); // nothing was started
        // Wine lets the test put one in the system folder: that one starts.
        const PlantedProgram inSystem(system);
        if (inSystem.planted())
            EXPECT_EQ(launch(), LaunchOutcome::Kind::Exited);
    }
    fs::current_path(before);
    // Wine may still hold the folder as the ended child's working folder for a moment; the
    // throwaway prefix takes what is left.
    std::error_code ignored;
    fs::remove_all(utf8Path(current), ignored);
}
