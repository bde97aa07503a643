#include "shell/LogRouting.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

using namespace cloud;
using cloud::test::TempDirectory;

// The --log file may be named in any script (here Korean, which code page 936 has
// not) and lie in a folder with Chinese characters and a blank.
TEST(LogRouting, LogFileNamedInAnyScript)
{
    TempDirectory dir;
    const std::string file = dir.file("诊断 한글.log");
    ASSERT_TRUE(LogRouting::install(QString::fromStdString(file)));
    DiagnosticLog::write(LogArea::App, "started");
    LogRouting::uninstall();
    EXPECT_NE(TempDirectory::bytesOf(file).find("cloud.app: started"), std::string::npos);
}
