#include "framework/util/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace KorvFramework::Utility {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

size_t RunLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) {
        ++n;
    }
    return n;
}

} // namespace

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, Kind kind) {
    const int64_t seconds = FloorDiv(milliseconds, 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    const bool ok =
        kind == Kind::Local ? localtime_r(&time, &parts) != nullptr : gmtime_r(&time, &parts) != nullptr;
    if (!ok) {
        throw std::out_of_range("Unix time " + std::to_string(milliseconds) + " ms has no calendar date");
    }
    DateTime result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.millisecond = static_cast<int>(milliseconds - seconds * 1000);
    result.kind = kind;
    return result;
}

int64_t DateTime::ToUnixMilliseconds() const {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    std::time_t seconds;
    if (kind == Kind::Local) {
        parts.tm_isdst = -1;
        seconds = std::mktime(&parts);
    } else {
        seconds = timegm(&parts);
    }
    return static_cast<int64_t>(seconds) * 1000 + millisecond;
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            const size_t end = format.find('\'', i + 1);
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        const size_t n = RunLength(format, i);
        auto put = [&](int value, size_t width) {
            fmt::format_to(std::back_inserter(out), "{:0{}}", value, width);
        };
        switch (c) {
        case 'y':
            if (n == 2) {
                put(year % 100, 2);
            } else {
                put(year, n < 4 ? 1 : n);
            }
            break;
        case 'M':
            put(month, n >= 2 ? 2 : 1);
            break;
        case 'd':
            put(day, n >= 2 ? 2 : 1);
            break;
        case 'H':
            put(hour, n >= 2 ? 2 : 1);
            break;
        case 'm':
            put(minute, n >= 2 ? 2 : 1);
            break;
        case 's':
            put(second, n >= 2 ? 2 : 1);
            break;
        case 'f':
            if (n >= 3) {
                put(millisecond, 3);
            } else {
                put(millisecond / (n == 1 ? 100 : 10), n);
            }
            break;
        default:
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace KorvFramework::Utility
