#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IKorvInterstitialAd.h"

#include <memory>

namespace KorvSDK::Android {

// Interstitials through the plugin's handler; every call first makes this object the plugin's
// interstitial context.
class InterstitialAd : public IKorvInterstitialAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd();

    bool IsInterstitialAvailable(const std::string& placementId) override;
    void LoadInterstitial(const std::string& placementId) override;
    void ShowInterstitial(const std::string& placementId) override;
    void DestroyInterstitial(const std::string&) override {}

private:
    void BecomeContext();

    Engine::Android::JavaObjectRef _handler;
};

} // namespace KorvSDK::Android
