#pragma once

#include "framework/util/Settings.h"

#include <string>

namespace KorvSDK::Sandbox {

// How the desktop adverts behave, from the settings section [ads.sandbox]. Missing keys keep the
// defaults below; a value of the wrong type is a SettingsError naming the key.
struct SandboxAdSettings {
    // Game time from a load request to the advert being available (or failing).
    double loadSeconds = 1.5;
    // Length of the countdown of a rewarded video; the reward is granted when it runs out.
    double videoSeconds = 15;
    double interstitialSeconds = 5;
    // The amount the rewarded event carries.
    std::string rewardAmount = "1";
    // Every load fails after loadSeconds.
    bool failLoad = false;
    // Playback fails this many seconds into a video; 0 or less plays to the end.
    double playErrorAfterSeconds = 0;

    static SandboxAdSettings FromSettings(const KorvFramework::Utility::Settings& settings);
};

} // namespace KorvSDK::Sandbox
