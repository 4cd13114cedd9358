/*
 * Checks time conversion, calendar comparison and text formatting against a frozen clock. The
 * fixture points the now source at NowMs and sets TZ to UTC0 before a test body runs; a test that
 * needs another zone calls SetZone before it converts anything. Clock source and zone are state of
 * the whole process, so TearDown puts both back for the tests that follow. The last test needs no
 * fixture, because it formats fields it fills in itself.
 */
#include "framework/util/DateTimeExtension.h"
#include "framework/util/DateUtility.h"
#include "framework/util/LongExtension.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Extensions::DateTimeExtension;
using KorvFramework::Extensions::LongExtension;
using KorvFramework::Utility::DateTime;
using KorvFramework::Utility::DateUtility;

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr int64_t NowMs = 1'700'000'000'000;

// Pins "now" and the time zone; restores both afterwards.
class UtilDateUtility : public ::testing::Test {
protected:
    void SetUp() override {
        DateUtility::SetNowSource([] { return NowMs; });
        // TZ has to be read before SetZone overwrites it, and copied into a string because a later
        // setenv may invalidate the pointer from getenv.
        if (const char* tz = std::getenv("TZ")) {
            _savedTz = tz;
        }
        SetZone("UTC0");
    }
    void TearDown() override {
        DateUtility::ResetNowSource();
        // A variable that was not set before is removed, since an empty TZ is a different state
        // from an absent one.
        if (_savedTz) {
            setenv("TZ", _savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // POSIX zone text counts hours west of UTC, so CST-8 is eight hours ahead and EST5 five hours
    // behind. tzset makes the C library take up the new value at once; localtime_r is not required
    // to reread TZ itself.
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> _savedTz;
};

} // namespace

TEST_F(UtilDateUtility, NowComesFromTheInjectedSource) {
    EXPECT_EQ(DateUtility::GetCurrentMilliseconds(), NowMs);
    EXPECT_EQ(DateUtility::GetCurrentSeconds(), NowMs / 1000);
    DateUtility::ResetNowSource();
    EXPECT_GT(DateUtility::GetCurrentMilliseconds(), NowMs); // the real clock is past 2023
}

TEST_F(UtilDateUtility, ConvertSecondTimeDoesNotWrapHours) {
    // 90061 is 25 * 3600 + 61, hence 25:01:01, and 360000 makes the hour field grow to three
    // digits. Negative input gives zero.
    const std::vector<std::pair<int64_t, std::string>> cases{{90061, "25:01:01"}, {-5, "00:00:00"},
                                                             {0, "00:00:00"},     {59, "00:00:59"},
                                                             {3600, "01:00:00"},  {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DateUtility::ConvertSecondTime(seconds), text) << seconds;
    }
}

TEST_F(UtilDateUtility, ConvertDuration2NowWrapsHoursAtADay) {
    const int64_t now = NowMs / 1000;
    // 25 hours are 90000 seconds, and 90000 % 86400 leaves 3600, so the full day drops out of the
    // text.
    EXPECT_EQ(DateUtility::ConvertDuration2Now(now + 25 * 3600), "01:00:00");
    EXPECT_EQ(DateUtility::ConvertDuration2Now(now + 3661), "01:01:01");
    EXPECT_EQ(DateUtility::ConvertDuration2Now(now + 86399), "23:59:59");
    EXPECT_EQ(DateUtility::ConvertDuration2Now(now - 10), "00:00:00");
}

TEST_F(UtilDateUtility, GetDurationToNowReadsEitherUnit) {
    EXPECT_EQ(DateUtility::GetDurationToNow(1'699'999'000), 1000);
    EXPECT_EQ(DateUtility::GetDurationToNow(1'699'999'000'000), 1000);
    EXPECT_EQ(DateUtility::GetDurationToNow(1'700'000'000), 0);
    EXPECT_EQ(DateUtility::GetDurationToNow(1'700'000'000'000), 0);
    EXPECT_EQ(DateUtility::GetDurationToNow(NowMs + 5000), 0);
    // The unit boundary: 999,999,999,999 is seconds (far future), 1,000,000,000,000 is ms (2001).
    EXPECT_EQ(DateUtility::GetDurationToNow(999'999'999'999), 0);
    EXPECT_EQ(DateUtility::GetDurationToNow(1'000'000'000'000), (NowMs - 1'000'000'000'000) / 1000);
}

TEST_F(UtilDateUtility, FormatTimeInUtcAndLocalZone) {
    SetZone("CST-8"); // UTC+8, no daylight saving
    const DateTime utc = DateUtility::FormatTime(1'700'000'000, false);
    EXPECT_EQ(utc, (DateTime{2023, 11, 14, 22, 13, 20, 0, DateTime::Kind::Utc}));
    const DateTime local = DateUtility::FormatTime(1'700'000'000'123, true);
    EXPECT_EQ(local, (DateTime{2023, 11, 15, 6, 13, 20, 123, DateTime::Kind::Local}));
}

TEST_F(UtilDateUtility, IsSameDayUsesTheLocalCalendar) {
    SetZone("CST-8");
    // 15:59:59 and 16:00:00 UTC are 23:59:59 and 00:00:00 in UTC+8.
    const int64_t beforeMidnight = 1'700'063'999; // 2023-11-15 15:59:59 UTC
    EXPECT_FALSE(DateUtility::IsSameDay(beforeMidnight, beforeMidnight + 1));
    // The second argument is in milliseconds, so the unit is settled per argument. It means
    // 14:59:59 UTC, which is 22:59:59 on the same local day.
    EXPECT_TRUE(DateUtility::IsSameDay(beforeMidnight, (beforeMidnight - 3600) * 1000));
    SetZone("UTC0");
    EXPECT_TRUE(DateUtility::IsSameDay(beforeMidnight, beforeMidnight + 1));
}

TEST_F(UtilDateUtility, ConvertStringToDateTimeUsesTheCurrentOffset) {
    SetZone("CST-8");
    EXPECT_EQ(DateUtility::ConvertStringToDateTime(1'700'000'000, "yyyy-MM-dd HH:mm:ss"),
              "2023-11-15 06:13:20");
    EXPECT_EQ(DateUtility::ConvertStringToDateTime(1'700'000'000'000, "MM/dd HH'h'"), "11/15 06h");
}

TEST_F(UtilDateUtility, MonthTerms) {
    EXPECT_EQ(DateUtility::GetMonthStr(1), "Common/January");
    EXPECT_EQ(DateUtility::GetMonthStr(12), "Common/December");
    // Months count from 1; a number outside 1 to 12 gives empty text instead of an error.
    EXPECT_EQ(DateUtility::GetMonthStr(0), "");
    EXPECT_EQ(DateUtility::GetMonthStr(13), "");
    EXPECT_EQ(DateUtility::monthList().size(), 12u);
}

TEST_F(UtilDateUtility, LongExtensionFormatsLocalTime) {
    SetZone("EST5"); // UTC-5
    EXPECT_EQ(LongExtension::ToDateTimeString(1'700'000'000), "2023-11-14 17:13:20");
    EXPECT_EQ(LongExtension::ToDateTimeString(1'700'000'000'456, "yy-M-d H:m:s.fff"),
              "23-11-14 17:13:20.456");
    EXPECT_EQ(LongExtension::ToDateTime(0), (DateTime{1969, 12, 31, 19, 0, 0, 0, DateTime::Kind::Local}));
}

TEST_F(UtilDateUtility, DateTimeConversionsToUnixTime) {
    SetZone("CST-8");
    const DateTime utc{2023, 11, 14, 22, 13, 20, 999, DateTime::Kind::Utc};
    const DateTime local{2023, 11, 15, 6, 13, 20, 999, DateTime::Kind::Local};
    // Both values are the same instant, as 06:13:20 minus 8 hours is 22:13:20 the day before. Kind
    // decides whether the zone offset is taken off.
    for (const DateTime& dt : {utc, local}) {
        EXPECT_EQ(DateTimeExtension::ToTimestamp(dt), 1'700'000'000'999);
        EXPECT_EQ(DateTimeExtension::ToSceond(dt), 1'700'000'000);
        EXPECT_EQ(DateUtility::GetDateTimeMilliseconds(dt), 1'700'000'000'999);
    }
    // Before the epoch, seconds truncate toward zero.
    EXPECT_EQ(DateTimeExtension::ToSceond(DateTime{1969, 12, 31, 23, 59, 59, 500, DateTime::Kind::Utc}), 0);
}

TEST(UtilDateTime, FormatPatternsAndLiterals) {
    const DateTime dt{2024, 3, 5, 7, 8, 9, 45, DateTime::Kind::Utc};
    // A single letter prints without padding and a doubled one with it. Quoted text and a letter
    // after a backslash are copied literally, so \d prints d while dd prints 05.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"d/M/yy H:m:s", "5/3/24 7:8:9"},
        {"HH:mm:ss.fff", "07:08:09.045"},
        {"yyyy'y'MM'm'", "2024y03m"},
        {"\\d dd", "d 05"},
        {"yyyy年MM月dd日", "2024年03月05日"},
        {"", ""},
    };
    for (const auto& [format, text] : cases) {
        EXPECT_EQ(dt.ToString(format), text) << format;
    }
}
