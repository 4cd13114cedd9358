/*
 * Checks how NumberText turns integers and ratios into display text. Count shows the digits
 * grouped in threes while they fit the allowed width and otherwise shortens them with the
 * language's units: K, M, B and T in English, 万 and 亿 in Chinese.
 */
#include "game/model/NumberText.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using KestroCat::Model::NumberText;

namespace {

TEST(ModelNumberText, CountsInBothLanguages) {
    struct Case {
        int64_t value;
        const char* english;
        const char* chinese;
    };
    constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
    // Digits that don't fit are cut, not rounded: 999999 gives 999K and 99.9万, where rounding
    // would give 1000K. With the default width, 12,345 (6 characters) stays whole, while -12,345
    // (7 with its sign) is shortened.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {12345, "12,345", "12,345"},
        {999999, "999K", "99.9万"},
        {1'000'000, "1M", "100万"},
        {4'567'890, "4.56M", "456万"},
        {int32Max, "2.14B", "21.4亿"},
        {-12345, "-12.3K", "-1.23万"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberText::Count(c.value, "en"), c.english);
        EXPECT_EQ(NumberText::Count(c.value, "zh-CN"), c.chinese);
    }
}

TEST(ModelNumberText, ShortFormStartsPastTheWidth) {
    EXPECT_EQ(NumberText::Count(12345, "en", 5), "12.3K");
    EXPECT_EQ(NumberText::Count(12345, "zh-CN", 5), "1.23万");
    EXPECT_EQ(NumberText::Count(100000, "en", 7), "100,000");
    EXPECT_EQ(NumberText::Count(1'050'000, "en"), "1.05M");
    EXPECT_EQ(NumberText::Count(1'500'000, "en"), "1.5M");
    // A language without its own units reads as English.
    EXPECT_EQ(NumberText::Count(1'000'000, "th"), "1M");
    // The lowest int64_t has no positive counterpart, so a plain negation would overflow. No unit
    // follows T, so its whole part keeps all seven digits.
    EXPECT_EQ(NumberText::Count(std::numeric_limits<int64_t>::min(), "en"), "-9223372T");
}

TEST(ModelNumberText, GroupsOfThree) {
    EXPECT_EQ(NumberText::Grouped(0), "0");
    EXPECT_EQ(NumberText::Grouped(100), "100");
    EXPECT_EQ(NumberText::Grouped(-1000), "-1,000");
    EXPECT_EQ(NumberText::Grouped(1'234'567), "1,234,567");
    EXPECT_EQ(NumberText::Grouped(std::numeric_limits<int32_t>::max()), "2,147,483,647");
}

TEST(ModelNumberText, PercentagesKeepTheirDecimals) {
    EXPECT_EQ(NumberText::Percent(0.25, 2), "25.00%");
    EXPECT_EQ(NumberText::Percent(0.0345, 2), "3.45%");
    EXPECT_EQ(NumberText::Percent(0, 2), "0.00%");
    // The value is -0.001%, which shows as zero at two decimals; the minus sign must go as well.
    EXPECT_EQ(NumberText::Percent(-0.00001, 2), "0.00%");
    EXPECT_EQ(NumberText::Percent(0.5, 0), "50%");
}

} // namespace
