// The real launcher, with a shell-script stand-in for xfreerdp on PATH.
#include "gui/RemoteConnectionFixture.h"
#include "remote/XfreerdpLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace cloud;
using namespace cloud::test;
namespace fs = std::filesystem;

namespace {

// xfreerdp on PATH is a stand-in that records its arguments and its standard input.
class XfreerdpOnPathTest : public RemoteConnectionTest
{
protected:
    void SetUp() override
    {
        RemoteConnectionTest::SetUp();
        const char *path = std::getenv("PATH");
        savedPath = path ? path : "";
        fs::create_directories(dir.path() / "bin");
        context.launcher = std::make_shared<XfreerdpLauncher>();
    }
    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        RemoteConnectionTest::TearDown();
    }

    void installStandIn(int exitCode)
    {
        const fs::path script = dir.path() / "bin" / "xfreerdp";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << dir.file("argv") << "\"\n"
                              << "cat > \"" << dir.file("stdin") << "\"\n"
                              << "exit " << exitCode << "\n";
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", ((dir.path() / "bin").string() + ":" + savedPath).c_str(), 1);
    }

    std::string savedPath;
};

} // namespace

TEST_F(XfreerdpOnPathTest, ArgumentsAndPasswordReachTheClient)
{
    installStandIn(134);
    RemoteHost row = running("10.0.0.5:3390");
    row.password = "pa ss;'\"$x";
    ASSERT_EQ(connect(row), RemoteConnection::Result::Started);
    // No config.ini: only the connection defaults (size, bar, clipboard, reconnection) show.
    EXPECT_EQ(TempDirectory::bytesOf(dir.file("argv")),
              "/v:10.0.0.5:3390\n/u:administrator\n/from-stdin:force\n/cert:tofu\n/t:hk-01\n"
              "/size:800x600\n/floatbar\n+clipboard\n+auto-reconnect\n");
    EXPECT_EQ(TempDirectory::bytesOf(dir.file("stdin")), "pa ss;'\"$x\n");
    // 134 is a failed logon.
    ASSERT_EQ(notifier->notices.size(), 1u);
    EXPECT_NE(notifier->notices[0].second.find("登录远程主机失败"), std::string::npos);
}

// xfreerdp uses every resource the options ask for without asking the user.
TEST_F(XfreerdpOnPathTest, NoNoticeAboutASecurityDialog)
{
    installStandIn(0);
    context.userSettingsFile = dir.file("user.ini");
    ASSERT_EQ(connect(running("10.0.0.5")), RemoteConnection::Result::Started);
    EXPECT_TRUE(notifier->notices.empty());
    EXPECT_FALSE(fs::exists(context.userSettingsFile));
}

TEST_F(XfreerdpOnPathTest, MissingClientNamesThePackage)
{
    ::setenv("PATH", (dir.path() / "bin").string().c_str(), 1); // empty: no xfreerdp
    ASSERT_EQ(connect(running("10.0.0.5")), RemoteConnection::Result::Started);
    ASSERT_EQ(notifier->notices.size(), 1u);
    EXPECT_EQ(notifier->notices[0].first, "信息：");
    EXPECT_NE(notifier->notices[0].second.find("freerdp2-x11"), std::string::npos);
}
