#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace KorvFramework::Utility {

// A calendar date-time, either in UTC or in the device's time zone (the C++ form of a
// date-time with a kind). Conversions to and from Unix time go through the C library's
// time zone (TZ), so tests can pin the zone.
struct DateTime {
    enum class Kind { Utc, Local };

    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    Kind kind = Kind::Utc;

    bool operator==(const DateTime&) const = default;

    static DateTime FromUnixMilliseconds(int64_t milliseconds, Kind kind);
    // Local date-times are read in the device's zone (daylight saving decided by the zone).
    int64_t ToUnixMilliseconds() const;

    // Patterns: yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, fff; text in single quotes and
    // a character after a backslash are copied; every other character is copied as it is.
    std::string ToString(std::string_view format) const;
};

} // namespace KorvFramework::Utility
