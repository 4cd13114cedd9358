#include "framework/util/DateUtility.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace KorvFramework::Utility {

namespace {

std::mutex& ClockSourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const std::function<int64_t()>>& Source() {
    static std::shared_ptr<const std::function<int64_t()>> source;
    return source;
}

std::string ClockText(int64_t hours, int64_t minutes, int64_t seconds) {
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

int64_t FloorDivide(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

void DateUtility::SetNowSource(std::function<int64_t()> source) {
    auto next = source ? std::make_shared<const std::function<int64_t()>>(std::move(source)) : nullptr;
    std::lock_guard lock(ClockSourceMutex());
    Source() = std::move(next);
}

int64_t DateUtility::GetCurrentMilliseconds() {
    std::shared_ptr<const std::function<int64_t()>> source;
    {
        std::lock_guard lock(ClockSourceMutex());
        source = Source();
    }
    if (source) {
        return (*source)();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DateUtility::GetCurrentSeconds() {
    return FloorDivide(GetCurrentMilliseconds(), 1000);
}

int64_t DateUtility::GetDateTimeMilliseconds(const DateTime& dateTime) {
    return dateTime.ToUnixMilliseconds() - TimeStampStart;
}

std::string DateUtility::ConvertSecondTime(int64_t seconds) {
    const int64_t s = std::max<int64_t>(seconds, 0);
    return ClockText(s / 3600, s % 3600 / 60, s % 60);
}

std::string DateUtility::ConvertDuration2Now(int64_t timeStamp) {
    const int64_t left = std::max<int64_t>(timeStamp - GetCurrentSeconds(), 0);
    return ClockText(left % 86400 / 3600, left % 3600 / 60, left % 60);
}

int64_t DateUtility::GetDurationToNow(int64_t timeStamp) {
    const int64_t elapsed = GetCurrentMilliseconds() - ToMilliseconds(timeStamp);
    return elapsed > 0 ? elapsed / 1000 : 0;
}

DateTime DateUtility::FormatTime(int64_t timeStamp, bool local) {
    return DateTime::FromUnixMilliseconds(ToMilliseconds(timeStamp),
                                          local ? DateTime::Kind::Local : DateTime::Kind::Utc);
}

bool DateUtility::IsSameDay(int64_t t1, int64_t t2) {
    const DateTime a = DateTime::FromUnixMilliseconds(ToMilliseconds(t1), DateTime::Kind::Local);
    const DateTime b = DateTime::FromUnixMilliseconds(ToMilliseconds(t2), DateTime::Kind::Local);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string DateUtility::ConvertStringToDateTime(int64_t timeStamp, std::string_view format) {
    // The offset in force now, not the one at `timeStamp`: the wall-clock text follows the
    // device's present zone setting.
    const auto now = static_cast<std::time_t>(GetCurrentSeconds());
    std::tm parts{};
    localtime_r(&now, &parts);
    const int64_t offsetMs = static_cast<int64_t>(parts.tm_gmtoff) * 1000;
    DateTime wall = DateTime::FromUnixMilliseconds(ToMilliseconds(timeStamp) + offsetMs, DateTime::Kind::Utc);
    wall.kind = DateTime::Kind::Local;
    return wall.ToString(format);
}

const std::vector<std::string>& DateUtility::monthList() {
    static const std::vector<std::string> months{"Common/January", "Common/February", "Common/March",
                                                 "Common/April",   "Common/May",      "Common/June",
                                                 "Common/July",    "Common/August",   "Common/September",
                                                 "Common/October", "Common/November", "Common/December"};
    return months;
}

std::string DateUtility::GetMonthStr(int month) {
    if (month < 1 || month > 12) {
        return {};
    }
    return monthList()[static_cast<size_t>(month - 1)];
}

} // namespace KorvFramework::Utility
