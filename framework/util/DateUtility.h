#pragma once

#include "framework/util/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Utility {

// Unix time helpers. Timestamps count from 1970-01-01 00:00:00 UTC. Functions that accept
// either unit read a value below 1,000,000,000,000 as seconds, any other as milliseconds.
// "Now" comes from an injectable source (the client wires the engine's wall clock).
class DateUtility {
public:
    DateUtility() = delete;

    static constexpr int64_t TimeStampStart = 0; // epoch, in Unix milliseconds
    static constexpr int64_t SecondsLimit = 1'000'000'000'000;

    // Source of "now" in Unix milliseconds; nullptr restores the system clock. The client points
    // it at the engine's wall clock so every part of the program reads one clock. Thread-safe.
    static void SetNowSource(std::function<int64_t()> source);
    static void ResetNowSource() { SetNowSource(nullptr); }

    static int64_t GetCurrentSeconds();
    static int64_t GetCurrentMilliseconds();
    static int64_t GetDateTimeMilliseconds(const DateTime& dateTime);
    static int64_t ToMilliseconds(int64_t eitherUnit) {
        return eitherUnit < SecondsLimit ? eitherUnit * 1000 : eitherUnit;
    }

    static std::string ConvertSecondTime(int64_t seconds);     // "HH:MM:SS", hours not wrapped
    static std::string ConvertDuration2Now(int64_t timeStamp); // seconds; hours wrapped at a day
    static int64_t GetDurationToNow(int64_t timeStamp);        // whole seconds, 0 in the future
    static DateTime FormatTime(int64_t timeStamp, bool local);
    static bool IsSameDay(int64_t t1, int64_t t2); // local calendar day
    static std::string ConvertStringToDateTime(int64_t timeStamp, std::string_view format);

    static const std::vector<std::string>& monthList();
    static std::string GetMonthStr(int month); // "" outside 1..12
};

} // namespace KorvFramework::Utility
