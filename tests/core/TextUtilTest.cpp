/*
 * Checks the text helpers against fixed expectations: cutting text out between, before and after
 * markers, lenient integer parsing and the flag reading built on it, and escaping of control
 * characters for output. Each table-driven case streams its input into the failure message so a
 * broken row names itself.
 */
#include "data/TextUtil.h"

#include <gtest/gtest.h>

using namespace cloud;

TEST(TextUtil, BetweenBeforeAfter)
{
    EXPECT_EQ(textBetween("a[x]b[y]", "[", "]"), "x");
    // The fourth argument is where the search starts: from index 4 the first "[x]" is passed over
    // and "y" is found.
    EXPECT_EQ(textBetween("a[x]b[y]", "[", "]", 4), "y");
    // The test expects "#引号" to match a double quote in both marker positions.
    EXPECT_EQ(textBetween("say \"hi\" now", "#引号", "#引号"), "hi");
    // With the fifth argument true, "b" and "e" match "B" and "E"; without it (next line) neither
    // marker is found, so the result is empty.
    EXPECT_EQ(textBetween("ABcdEF", "b", "e", 1, true), "cd");
    EXPECT_EQ(textBetween("ABcdEF", "b", "e"), "");
    // An opening marker with no closing one gives empty text, not the rest of the string.
    EXPECT_EQ(textBetween("left only [", "[", "]"), "");
    // textBefore cuts at the first "=" and textAfter at the last, so the middle "v" belongs to
    // neither.
    EXPECT_EQ(textBefore("k=v=w", "="), "k");
    EXPECT_EQ(textAfter("k=v=w", "="), "w");
    EXPECT_EQ(textBefore("none", "="), "");
    EXPECT_EQ(textAfter("none", "="), "");
}

TEST(TextUtil, IntegerValueAndFlags)
{
    struct Case
    {
        const char *text;
        std::int64_t value;
        bool flag;
    };
    // Only leading digits count: "12abc" gives 12, while a leading space or minus gives 0, and an
    // overflowing number clamps to INT64_MAX. The flag is set for "1", "01" and "1.5" but not for
    // "12abc" or the clamped value, so it is not simply a non-zero value.
    const Case cases[] = {
        {"", 0, false},    {"1", 1, true},       {"01", 1, true},
        {"yes", 0, false}, {"12abc", 12, false}, {" 1", 0, false},
        {"-1", 0, false},  {"1.5", 1, true},     {"99999999999999999999999", INT64_MAX, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(integerValue(c.text), c.value) << c.text;
        EXPECT_EQ(flagIsSet(c.text), c.flag) << c.text;
    }
}

// Text from outside cannot start a log line of its own, drive the terminal or turn the
// rest of the line around; every other character, Chinese text included, stays as it was.
TEST(TextUtil, EscapedControlsWritesOutEveryControlCharacter)
{
    struct Case
    {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain 云服务器 text \\ done", "plain 云服务器 text \\ done"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {std::string("nul\0bell\a del\x7f", 14), "nul\\x00bell\\x07 del\\x7F"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\u009B2J"},
        {"line\xe2\x80\xa8sep rtl\xe2\x80\xae"
         "abc iso\xe2\x81\xa6x",
         "line\\u2028sep rtl\\u202Eabc iso\\u2066x"},
        {"dash\xe2\x80\x94 ok \xc2\xa9", "dash\xe2\x80\x94 ok \xc2\xa9"},
        {"cut \xc2", "cut \xc2"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(escapedControls(c.text), c.escaped) << c.text;
}
