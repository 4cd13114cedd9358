/*
 * Links the SDK's rewarded video to the code that asked for it and to the analytics events. Init
 * starts the SDK, and InitRewardAd gets the facade, listens to it and loads a video. ShowRewardAd
 * stores the requester's callback; the rewarded event only sets _isRewarded, and the close event
 * reads that flag and makes the call. A reward therefore counts for a showing only if it is
 * reported before the close.
 */
#include "store/ads/AdHelper.h"

#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/analytics/EventParameters.h"
#include "store/analytics/JsFirebaseManager.h"

namespace KestroCat::Manager {

namespace {

using Analytics::EventParameters;
using Analytics::JsFirebaseManager;
using KorvSDK::KorvMobSDKVeltoPluginClient;

} // namespace

const std::string& AdHelper::RewardPlacementId() {
    return Analytics::AnalyticsSettings::Current().rewardPlacementId;
}

void AdHelper::Init(bool debug) {
    KorvMobSDKVeltoPluginClient& sdk = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    if (debug) {
        sdk.SetDebug(true);
        sdk.SetTestMode();
    }
    sdk.Init();
    InitRewardAd();
}

void AdHelper::InitRewardAd() {
    // Returning here leaves _rewardVideoAd null, which ShowRewardAd takes as the sign to try once
    // more.
    if (!KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().inited ||
        RewardPlacementId().empty()) {
        return;
    }
    _rewardVideoAd = KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd();
    _closeSubscription = _rewardVideoAd->OnRewardedVideoClose.Listen([this] { OnRewardedVideoClose(); });
    _rewardedSubscription = _rewardVideoAd->OnRewardedVideoRewarded.Listen(
        [this](const std::string&) { OnRewardedVideoRewarded(); });
    // Playback and load errors are not handled: the close that follows, if any, reports the
    // showing, and a showing that errors without a close waits for the next ShowRewardAd.
    // The only load the game asks for; keeping a video ready after each showing is the SDK's.
    _rewardVideoAd->LoadRewardVideo(RewardPlacementId());
}

// Logs the click before any check, so taps without a ready video are counted too, with ad_ready 0.
// The previous callback and flag are cleared even if this request then fails, and on false the new
// callback is dropped uncalled.
bool AdHelper::ShowRewardAd(std::function<void(bool rewarded)> callback) {
    TrackRewardBtnClick();
    _rewardCallback = nullptr;
    _isRewarded = false;
    if (!_rewardVideoAd) {
        InitRewardAd();
        if (!_rewardVideoAd) {
            return false;
        }
    }
    if (!_rewardVideoAd->IsRewardVideoAvailable(RewardPlacementId())) {
        return false;
    }
    TrackRewardAdShow();
    // Stored before the video starts, so that a close arriving during the call below would already
    // find it.
    _rewardCallback = std::move(callback);
    _rewardVideoAd->ShowRewardVideo(RewardPlacementId());
    return true;
}

bool AdHelper::IsRewardVideoAvailable(const std::string& placementId) const {
    return _rewardVideoAd && _rewardVideoAd->IsRewardVideoAvailable(placementId);
}

void AdHelper::OnRewardedVideoClose() {
    // The showing ends before the requester hears of it, so a requester that asks for the next
    // video from its callback starts from a clean state.
    std::function<void(bool)> callback = std::move(_rewardCallback);
    const bool rewarded = _isRewarded;
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _rewardCallback = nullptr;
    _isRewarded = false;
    if (callback) {
        callback(rewarded);
    }
    // Tests the local copy, since the callback may have started another showing and reset
    // _isRewarded. The button event is sent again only after a close without a reward.
    if (!rewarded) {
        TrackRewardBtnShow();
    }
}

void AdHelper::OnRewardedVideoRewarded() {
    _isRewarded = true;
    TrackRewardAdComplete();
}

void AdHelper::ShowRewardDebugTest() {
    KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().ShowDebugView();
}

// Reads readiness at the moment of the event: ad_ready is 1 with a video loaded and 0 without one
// or without a facade. The show and complete events do not carry this field.
EventParameters AdHelper::ButtonParameters() const {
    const bool ready = IsRewardVideoAvailable(RewardPlacementId());
    return EventParameters{{KeyAdReady, std::int64_t{ready ? 1 : 0}},
                           {KeyScene, std::string(Scene)},
                           {KeyPlId, RewardPlacementId()},
                           {KeyFormat, std::int64_t{FormatReward}}};
}

void AdHelper::TrackRewardBtnShow() {
    JsFirebaseManager::LogEvent(EventRewardBtnShow, ButtonParameters(), true);
}

void AdHelper::TrackRewardBtnClick() {
    JsFirebaseManager::LogEvent(EventRewardBtnClick, ButtonParameters(), true);
}

void AdHelper::TrackRewardAdShow() {
    JsFirebaseManager::LogEvent(EventRewardAdShow,
                                EventParameters{{KeyScene, std::string(Scene)},
                                                {KeyPlId, RewardPlacementId()},
                                                {KeyFormat, std::int64_t{FormatReward}}},
                                true);
}

void AdHelper::TrackRewardAdComplete() {
    JsFirebaseManager::LogEvent(EventRewardAdComplete,
                                EventParameters{{KeyPlId, RewardPlacementId()},
                                                {KeyScene, std::string(Scene)},
                                                {KeyFormat, std::int64_t{FormatReward}}},
                                true);
}

// Leaves the SDK's own inited state alone, so a later InitRewardAd can set up the facade again
// without another Init.
void AdHelper::ResetForTesting() {
    _closeSubscription.Reset();
    _rewardedSubscription.Reset();
    _rewardVideoAd.reset();
    _rewardCallback = nullptr;
    _isRewarded = false;
}

} // namespace KestroCat::Manager
