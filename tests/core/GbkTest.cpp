#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace cloud;

TEST(Gbk, RoundTripAndReplacement)
{
    struct Case
    {
        std::string utf8;
        std::string gbk;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"中", "\xD6\xD0"},
        {"运行中", "\xD4\xCB\xD0\xD0\xD6\xD0"},
        {"’", "\xA1\xAF"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
    // Characters without a GBK form, and broken input, become "?" without failing.
    EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z");
    EXPECT_EQ(utf8ToGbk("a\xFFz"), "a?z");
    EXPECT_EQ(gbkToUtf8("a\xD6"), "a?");
    EXPECT_EQ(gbkTextToUtf8(std::string("ok\0tail", 7)), "ok");
    EXPECT_TRUE(fitsGbk("云服务器"));
    EXPECT_FALSE(fitsGbk("\xF0\x9F\x98\x80"));
}

// Code page 936 and iconv's GBK part ways on the user-defined areas and the byte FF
// (private-use characters on Windows, no characters to iconv); both builds give
// what is written here.
TEST(Gbk, SameOnEverySystem)
{
    struct Case
    {
        std::string utf8;
        std::string gbk;
        bool roundTrip;
    };
    const Case cases[] = {
        {"€", "\x80", true},
        {"?", "\xFF", false},
        {"a?b",
         "a\xAA\xA1"
         "b",
         false},                            // first user-defined area, U+E000 in code page 936
        {"?", "\xF8\xA1", false},           // second user-defined area
        {"?", "\xA1\x40", false},           // third user-defined area
        {"?", "\xA6\xD9", false},           // beside them, private use in code page 936
        {"?", "\xFE\xFE", false},           // the last user-defined code
        {"丂", "\x81\x40", true},           // the first GBK extension character
        {"齄", "\xF7\xFE", true},           // the last GB 2312 character
        {"\xEF\xA8\xA9", "\xFE\x4F", true}, // U+FA29, a compatibility ideograph
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
        if (c.roundTrip) {
            EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        }
    }
    // Private-use characters have no GBK form on either system.
    EXPECT_EQ(utf8ToGbk("a\xEE\x80\x80z"), "a?z");    // U+E000
    EXPECT_EQ(utf8ToGbk("\xEF\xA3\xB5"), "?");        // U+F8F5, FF in code page 936
    EXPECT_EQ(utf8ToGbk("\xEF\xA4\xAC"), "\xFD\x9C"); // U+F92C, just past the area
    EXPECT_FALSE(fitsGbk("\xEE\x80\x80"));

    // Every code of one and two bytes, read and written back: a digest of the whole
    // table, the same in both builds.
    std::uint64_t digest = 14695981039346656037ull;
    const auto add = [&digest](const std::string &bytes) {
        for (const char c : bytes)
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        digest = (digest ^ 0xFFu) * 1099511628211ull;
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        const std::string single(1, static_cast<char>(lead));
        add(gbkToUtf8(single));
        for (int trail = 0x40; lead >= 0x81 && lead <= 0xFE && trail <= 0xFE; ++trail) {
            const std::string text = gbkToUtf8(single + static_cast<char>(trail));
            add(text);
            add(utf8ToGbk(text));
        }
    }
    EXPECT_EQ(digest, 0xce8cae25f4594191ull);
}
