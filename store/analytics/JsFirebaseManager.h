#pragma once

#include "store/analytics/EventParameters.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::Analytics {

// Analytics events, remote configuration and crash reporting. The desktop build's service is
// the analytics event log: each call the service would receive is one line there, and the
// dependency check answers "[analytics.sandbox] dependencies_available". Main thread.
class JsFirebaseManager {
public:
    JsFirebaseManager() = delete;

    static constexpr const char* FirstGameKey = "first_game_firebase";
    // The status the dependency check reports.
    static constexpr const char* StatusAvailable = "Available";
    static constexpr const char* StatusUnavailable = "UnavailableOther";

    // Sets the remote-configuration defaults, checks the dependencies and, when they are
    // available, starts the rewarded advert, sets crash collection by the environment and
    // fetches and activates the remote configuration. Unavailable: nothing starts, every event
    // is dropped. Reads AnalyticsSettings::Current().
    static void Init();
    static bool IsInitialized() { return _isInitialized.load(); }

    // Before the service is ready the event is dropped with the error line
    // "Firebase not Initalized: <name>". Null or empty parameters log the name only; otherwise
    // each value goes as text, in the parameters' order. With `log` (and
    // AnalyticsUtility::EnableLog) the event is echoed to the engine log. Throws what the event
    // log throws for a text that is not valid UTF-8.
    static void LogEvent(std::string_view name, const EventParameters* parameters, bool log);
    static void LogEvent(std::string_view name, const EventParameters& parameters, bool log) {
        LogEvent(name, &parameters, log);
    }

    // The activated remote-configuration value of `key` (the defaults until a fetch is
    // activated); none for an unknown key.
    static std::optional<std::string> GetRemoteConfigValue(std::string_view key);
    // The three default keys of the rewarded placement.
    static std::string SourceKey(std::string_view placementId) {
        return "source_" + std::string(placementId);
    }
    static std::string AppIdKey(std::string_view placementId) { return "app_id_" + std::string(placementId); }
    static std::string AdUnitIdKey(std::string_view placementId) {
        return "adunit_id_" + std::string(placementId);
    }

private:
    inline static std::atomic<bool> _isInitialized{false};
};

} // namespace KestroCat::Analytics
