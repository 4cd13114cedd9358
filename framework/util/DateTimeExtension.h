#pragma once

#include "framework/util/DateTime.h"

#include <cstdint>

namespace KorvFramework::Extensions {

class DateTimeExtension {
public:
    DateTimeExtension() = delete;

    // The date-time converted to UTC, as whole epoch seconds / milliseconds (truncated
    // toward zero).
    static int64_t ToSceond(const Utility::DateTime& dt);
    static int64_t ToTimestamp(const Utility::DateTime& dt);
};

} // namespace KorvFramework::Extensions
