#include "remote/MstscLauncher.h"

#include <gtest/gtest.h>

using namespace cloud;

TEST(MstscLauncher, CommandLineQuotesThePathAndAddsTheSessionOption)
{
    struct Case
    {
        const char *path, *mode, *line;
    };
    const Case cases[] = {
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "0",
         "mstsc \"C:\\Cloud\\History\\1.2.3.4.rdp\" /admin "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "1",
         "mstsc \"C:\\Cloud\\History\\1.2.3.4.rdp\" /console "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "2", "mstsc \"C:\\Cloud\\History\\1.2.3.4.rdp\" "},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "", "mstsc \"C:\\Cloud\\History\\1.2.3.4.rdp\""},
        {"C:\\Cloud\\History\\1.2.3.4.rdp", "3", "mstsc \"C:\\Cloud\\History\\1.2.3.4.rdp\""},
        // A program directory with blanks stays one argument.
        {"C:\\Program Files\\云\\History\\h.rdp", "0",
         "mstsc \"C:\\Program Files\\云\\History\\h.rdp\" /admin "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MstscLauncher::commandLine(c.path, c.mode), c.line) << c.mode;
}
