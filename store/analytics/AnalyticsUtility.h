#pragma once

#include "store/analytics/EventParameters.h"

#include <optional>
#include <string_view>

namespace KestroCat::Analytics {

// Guarded event logging for screens and features. Main thread.
class AnalyticsUtility {
public:
    AnalyticsUtility() = delete;

    // Gates the analytics echo and error lines.
    inline static bool EnableLog = true;

    // JsFirebaseManager::LogEvent without the echo; a failure is written to the error log as
    // "Track Event name: <name> Failed, <error>" and goes no further.
    static void LogEvent(std::string_view name, const EventParameters& parameters);
    // "screen_view" with "screen_name" and "screen_class" both set to `screenName`, added to
    // the given parameters (or to none).
    static void LogScreenView(std::string_view screenName,
                              std::optional<EventParameters> parameters = std::nullopt);
};

} // namespace KestroCat::Analytics
