#pragma once

#include "engine/core/Subscription.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvSDK {
class KorvRewardVideoAd;
}

namespace KestroCat::Analytics {
class EventParameters;
}

namespace KestroCat::Manager {

// The game's one contact with the advertising SDK: starts it, keeps one rewarded-video facade
// loaded for the game's rewarded placement, shows a video on request and tells the requester
// once, when the video closes, whether the reward was earned, and sends the advert-funnel
// events. Main thread: the facade's close, rewarded and error events arrive there.
class AdHelper : public KorvFramework::Singleton<AdHelper> {
public:
    static constexpr const char* KeyAdReady = "ad_ready";
    static constexpr const char* KeyScene = "scene";
    static constexpr const char* Scene = "scene_game";
    static constexpr const char* KeyPlId = "pl_id";
    static constexpr const char* KeyFormat = "format";
    static constexpr std::int32_t FormatReward = 3;

    static constexpr const char* EventRewardBtnShow = "reward_btn_show";
    static constexpr const char* EventRewardBtnClick = "reward_btn_click";
    static constexpr const char* EventRewardAdShow = "reward_ad_show";
    static constexpr const char* EventRewardAdComplete = "reward_ad_complete";

    // "[ads] reward_placement_id"; empty when it is not configured, and then no advert loads.
    static const std::string& RewardPlacementId();

    // Called by the analytics start once its dependencies are available.
    void Init(bool debug);
    // Creates the facade and asks for the one load the game makes; nothing while the SDK is not
    // initialised or no placement is configured.
    void InitRewardAd();
    // False when no video is ready (the caller says so). True: the video is showing and
    // `callback` is called exactly once, at close, with whether the reward was earned. A later
    // call replaces a callback still waiting; the earlier requester is never called.
    bool ShowRewardAd(std::function<void(bool rewarded)> callback);
    // False while no facade exists.
    bool IsRewardVideoAvailable(const std::string& placementId) const;
    void TrackRewardBtnShow();
    // Opens the SDK's debug view.
    void ShowRewardDebugTest();

    bool HasRewardVideoAd() const { return _rewardVideoAd != nullptr; }
    // Drops the facade and a waiting callback (tests).
    void ResetForTesting();

private:
    friend class KorvFramework::Singleton<AdHelper>;
    AdHelper() = default;

    void TrackRewardBtnClick();
    void TrackRewardAdShow();
    void TrackRewardAdComplete();
    void OnRewardedVideoClose();
    void OnRewardedVideoRewarded();
    Analytics::EventParameters ButtonParameters() const;

    std::shared_ptr<KorvSDK::KorvRewardVideoAd> _rewardVideoAd;
    // Our listening to the facade; replaced with it, ended before it.
    Engine::Subscription _closeSubscription;
    Engine::Subscription _rewardedSubscription;
    std::function<void(bool)> _rewardCallback;
    bool _isRewarded = false;
};

} // namespace KestroCat::Manager
