#include "ServiceClock.h"

#include <gtest/gtest.h>

using namespace refservice;
using namespace std::chrono_literals;

TEST(ServiceClock, LocalTextsRoundTripAndCompareInTimeOrder)
{
    ServiceClock clock;
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(clock.now());
    const std::string text = ServiceClock::localText(now);
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(ServiceClock::parseLocal(text), now);
    const std::string later = clock.nowText(90s);
    clock.advance(2min);
    EXPECT_LT(later, clock.nowText());
    EXPECT_EQ(ServiceClock::parseLocal("2024-02-29 23:59:59").has_value(), true);
    for (const char *bad : {"", "2024-02-29", "2024/02/29 23:59:59", "2024-02-29T23:59:59",
                            "2024-02-29 23:59:5x", "2024-02-29 23:59:590"})
        EXPECT_FALSE(ServiceClock::parseLocal(bad)) << bad;
}
