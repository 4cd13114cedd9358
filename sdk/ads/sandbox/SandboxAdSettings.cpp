/*
 * Builds the sandbox advert settings by starting from the defaults and overwriting just the values
 * whose keys are present.
 */
#include "sdk/ads/sandbox/SandboxAdSettings.h"

namespace KorvSDK::Sandbox {

namespace {

// The trailing dot joins section and key: "load_seconds" is looked up as
// "ads.sandbox.load_seconds".
constexpr const char* kSection = "ads.sandbox.";

// Tests for the key first, so the target keeps its default when the key is absent. No range is
// checked here.
void ReadDouble(const KorvFramework::Utility::Settings& settings, const char* key, double& into) {
    const std::string path = std::string(kSection) + key;
    if (settings.Has(path)) {
        into = settings.GetDouble(path);
    }
}

} // namespace

SandboxAdSettings SandboxAdSettings::FromSettings(const KorvFramework::Utility::Settings& settings) {
    SandboxAdSettings result;
    ReadDouble(settings, "load_seconds", result.loadSeconds);
    ReadDouble(settings, "video_seconds", result.videoSeconds);
    ReadDouble(settings, "interstitial_seconds", result.interstitialSeconds);
    ReadDouble(settings, "play_error_after_seconds", result.playErrorAfterSeconds);
    const std::string prefix(kSection);
    if (settings.Has(prefix + "reward_amount")) {
        result.rewardAmount = settings.GetString(prefix + "reward_amount");
    }
    if (settings.Has(prefix + "fail_load")) {
        result.failLoad = settings.GetBool(prefix + "fail_load");
    }
    return result;
}

} // namespace KorvSDK::Sandbox
