#pragma once

#include "framework/util/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KorvFramework::Extensions {

// Timestamps of either unit (below 1,000,000,000,000 = seconds) as local date-times.
class LongExtension {
public:
    LongExtension() = delete;

    static constexpr std::string_view DefaultFormat = "yyyy-MM-dd HH:mm:ss";

    static Utility::DateTime ToDateTime(int64_t timestamp);
    // An empty format means DefaultFormat.
    static std::string ToDateTimeString(int64_t timestamp, std::string_view format = {});
};

} // namespace KorvFramework::Extensions
