#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IKorvRewardAd.h"

#include <memory>

namespace KorvSDK::Android {

// Rewarded videos through the plugin's handler. Every call first makes this object the plugin's
// rewarded-video context, so the native SDK reports to the object that made the latest call.
class RewardVideoAd : public IKorvRewardAd, public std::enable_shared_from_this<RewardVideoAd> {
public:
    RewardVideoAd();

    void LoadRewardVideo(const std::string& placementId) override;
    bool IsRewardVideoAvailable(const std::string& placementId) override;
    void ShowRewardVideo(const std::string& placementId) override;
    void DestroyReward() {}

private:
    void BecomeContext();

    Engine::Android::JavaObjectRef _handler;
};

} // namespace KorvSDK::Android
