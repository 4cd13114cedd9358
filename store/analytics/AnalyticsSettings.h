#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::Analytics {

// The identifiers the analytics services and the rewarded advert are started with, read once at
// start from the settings. Main thread.
//
// Keys: "ads.reward_placement_id" (32 lowercase hex), "analytics.adjust_app_token" (12 lowercase
// letters and digits), "analytics.adjust_star_game_token" and "analytics.adjust_open_box_token"
// (6 lowercase letters and digits each), "analytics.facebook_app_id" (decimal digits),
// "analytics.mediation_sdk_key" (secret; 86 letters, digits and underscores, or empty when the
// build has no mediation), "analytics.mediation_ad_unit_id" (16 lowercase hex). The desktop back
// end adds "analytics.sandbox.dependencies_available", "analytics.sandbox.event_log_max_bytes"
// and the table "analytics.remote_config" (the values a remote-configuration fetch returns).
struct AnalyticsSettings {
    static constexpr std::uint64_t DefaultEventLogMaxBytes = 1024 * 1024;

    std::string rewardPlacementId;
    std::string adjustAppToken;
    std::string adjustStarGameToken;
    std::string adjustOpenBoxToken;
    std::string facebookAppId;
    std::string mediationSdkKey;
    std::string mediationAdUnitId;
    bool dependenciesAvailable = true;
    // The event log starts a new file past this size; 0 never does.
    std::uint64_t eventLogMaxBytes = DefaultEventLogMaxBytes;
    std::vector<std::pair<std::string, std::string>> remoteConfig;

    // Never throws: a value that is missing, of the wrong type or malformed is left empty (its
    // service, event or advert stays off) or at its default, and one line per such key is added
    // to `problems`. The lines name the key and what it must be, never the value.
    static AnalyticsSettings FromSettings(const KorvFramework::Utility::Settings& settings,
                                          std::vector<std::string>& problems);

    // FromSettings, each problem written to the engine log as an error, then Install: analytics
    // never stops the game.
    static void InstallFrom(const KorvFramework::Utility::Settings& settings);
    // Also sets the event log's size limit.
    static void Install(AnalyticsSettings settings);
    // What Install set; before any Install, everything empty (no service starts).
    static const AnalyticsSettings& Current();
};

} // namespace KestroCat::Analytics
