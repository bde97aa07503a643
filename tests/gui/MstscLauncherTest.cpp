/*
 * Checks how the mstsc launcher builds its command line and which passwords each remote-desktop
 * launcher accepts, using a table of cases for each.
 */
#include "remote/MstscLauncher.h"

#include "remote/XfreerdpLauncher.h"

#include <gtest/gtest.h>

using namespace cloud;

TEST(MstscLauncher, CommandLineQuotesThePathAndAddsTheSessionOption)
{
    struct Case
    {
        const char *path, *mode, *line;
    };
    // Mode 0 adds /admin, 1 adds /console and 2 adds only a space, while an empty or unknown mode
    // such as 3 adds nothing after the quoted path.
    const Case cases[] = {
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "0",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Cloud\\History\\1.2.3.4.rdp\" /admin "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "1",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Cloud\\History\\1.2.3.4.rdp\" /console "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "2",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Cloud\\History\\1.2.3.4.rdp\" "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Cloud\\History\\1.2.3.4.rdp\""},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "3",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Cloud\\History\\1.2.3.4.rdp\""},
        // A program directory with blanks stays one argument.
        {"C:\\Program Files\\云\\History\\h.rdp", "0",
         "\"C:\\Windows\\system32\\mstsc.exe\" \"C:\\Program Files\\云\\History\\h.rdp\" /admin "},
    };
    // The mode is printed on failure to tell the cases apart, since all but the last share one
    // path.
    for (const Case &c : cases)
        EXPECT_EQ(MstscLauncher::commandLine("C:\\Windows\\system32\\mstsc.exe", c.path, c.mode),
                  c.line)
            << c.mode;
}

// mstsc takes a password of up to 255 UTF-16 units from the connection file; the
// 512-byte line buffer is xfreerdp's alone.
TEST(MstscLauncher, PasswordLimitIsEachClientsOwn)
{
    struct Case
    {
        std::string password;
        bool mstsc, xfreerdp;
    };
    std::string chinese; // 200 characters, 600 bytes of UTF-8
    for (int i = 0; i < 200; ++i)
        chinese += "密";
    // 255 ASCII bytes pass both launchers and 256 fail both; the 600-byte Chinese password passes
    // mstsc, being 200 UTF-16 units, but is too long for xfreerdp.
    const Case cases[] = {
        {"Pa55!", true, true},
        {std::string(255, 'p'), true, true},
        {std::string(256, 'p'), false, false},
        {chinese, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MstscLauncher().takesPassword(c.password), c.mstsc) << c.password.size();
        EXPECT_EQ(XfreerdpLauncher().takesPassword(c.password), c.xfreerdp) << c.password.size();
    }
}
