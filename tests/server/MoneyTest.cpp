/*
 * Checks Money's two conversions between integer cents and yuan text: formatting cents for
 * display, and parsing typed yuan amounts against an upper limit given in cents.
 */
#include "Money.h"

#include <gtest/gtest.h>

using namespace refservice;

TEST(Money, YuanTextsKeepEveryCent)
{
    // Whole amounts drop the decimals, but any cent keeps both digits: 6800 gives 68, 250 gives
    // 2.50 and -1205 gives -12.05; INT64_MIN must format without overflowing when negated.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "0"},        {6800, "68"},      {250, "2.50"},     {50000, "500"},
        {1250, "12.50"}, {9990, "99.90"},   {5, "0.05"},       {1, "0.01"},
        {-300, "-3"},    {-1205, "-12.05"}, {-1250, "-12.50"}, {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto &[cents, text] : cases)
        EXPECT_EQ(Money::yuanText(cents), text) << cents;
}

TEST(Money, TypedAmountsNeedDigitsAndAtMostTwoDecimals)
{
    // 5000000 cents is 50000 yuan, so "50000" parses and "50000.01" is over the limit.
    const std::int64_t max = 5000000;
    const std::pair<const char *, std::int64_t> good[] = {
        {"100", 10000}, {"100.5", 10050}, {"99.90", 9990}, {"0.01", 1},
        {" 12 ", 1200}, {"012.30", 1230}, {"50000", max},
    };
    for (const auto &[text, cents] : good)
        EXPECT_EQ(Money::parseYuan(text, max), cents) << text;
    for (const char *bad : {"", "0", "0.00", "-1", "+1", "1.234", "1.", ".5", "1e3", "abc", "1,000",
                            "50000.01", "1 000", "12a", "99999999999999999999"})
        EXPECT_FALSE(Money::parseYuan(bad, max)) << bad;
}
