#include "app/PortableFileName.h"

#include "core/RepeatedText.h"
#include "data/Utf16.h"

#include <gtest/gtest.h>

#include <string>

using namespace cloud;

TEST(PortableFileName, MendsWhatEitherSystemWouldRefuse)
{
    struct Case
    {
        std::string text;
        std::string stem;
    };
    const Case cases[] = {
        // Titles the service sends keep their names.
        {"云", "云"},
        {"", ""},
        {"云服务器客户端", "云服务器客户端"},
        {"Cloud Server 2024", "Cloud Server 2024"},
        {"云-服务(官方)版 v3.8", "云-服务(官方)版 v3.8"},
        {"CONSOLE", "CONSOLE"},
        {"COM0", "COM0"},
        {"LPT10", "LPT10"},
        {"Console.云", "Console.云"},
        // Separators are removed, as they always were.
        {"../../etc/cron.d/x", "....etccron.dx"},
        {"a\\b", "ab"},
        // What Windows forbids, and control characters, become '_'.
        {"a:b", "a_b"},
        {"<>:\"|?*", "_______"},
        {"a\tb\x01\x7F", "a_b__"},
        {"a\r\nb", "a__b"},
        {"a\xC2\x85"
         "b",
         "a_b"},
        // Trailing dots and blanks.
        {"云.", "云_"},
        {"云 ", "云_"},
        {"a. .", "a___"},
        {"..", "__"},
        {" a", " a"},
        // Device names, alone, before a dot, with blanks, in any case.
        {"CON", "CON_"},
        {"con.txt", "con_.txt"},
        {"Nul ", "Nul__"},
        {"aux .ini", "aux_ .ini"},
        {"PRN.tar.gz", "PRN_.tar.gz"},
        {"COM1", "COM1_"},
        {"lpt9.log", "lpt9_.log"},
        {"com\u00B9", "com\u00B9_"},
        {"CONOUT$", "CONOUT$_"},
        // Stray bytes become U+FFFD.
        {"a\xFF", "a\uFFFD"},
        // Overlong names are cut at a character boundary.
        {repeated("云", 200), repeated("云", 50)},
        {repeated("a", 149) + "云", repeated("a", 149)},
        {repeated("a", 149) + " 云", repeated("a", 149) + "_"},
        {repeated("😀", 100), repeated("😀", 37)},
    };
    for (const Case &c : cases) {
        const std::string stem = portableFileStem(c.text);
        EXPECT_EQ(stem, c.stem) << c.text;
        const std::string name = stem + ".ini";
        EXPECT_LT(name.size(), 200u) << c.text;
        EXPECT_LT(utf8ToUtf16(name).size(), 200u) << c.text;
        EXPECT_EQ(portableFileStem(stem), stem) << "mended once is mended: " << c.text;
    }
}
