/*
 * Sends rewarded-video calls to a Java handler taken from the plugin when the object is built.
 * Registering the listener comes before the handler call, so that it is in place for whatever the
 * call reports.
 */
#include "sdk/ads/android/RewardVideoAd.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"
#include "sdk/ads/android/KorvRewardVideoAdListenerProxy.h"

namespace KorvSDK::Android {

RewardVideoAd::RewardVideoAd() : _handler(KorvMobSDKVeltoPlugin::Instance()->GetRewardVideoHandler()) {}

// The availability query switches the context too: if one object loads and another then only asks
// about availability, the second becomes the context.
void RewardVideoAd::BecomeContext() {
    KorvMobSDKVeltoPlugin::Instance()->SetRewardVideoContext(
        std::make_shared<KorvRewardVideoAdListenerProxy>(weak_from_this()));
}

void RewardVideoAd::LoadRewardVideo(const std::string& placementId) {
    BecomeContext();
    AdsJava::Call(_handler, "loadRewardVideo", {placementId});
}

bool RewardVideoAd::IsRewardVideoAvailable(const std::string& placementId) {
    BecomeContext();
    return AdsJava::IsTrue(AdsJava::Call(_handler, "isRewardVideoAvailable", {placementId}));
}

void RewardVideoAd::ShowRewardVideo(const std::string& placementId) {
    BecomeContext();
    AdsJava::Call(_handler, "showRewardVideo", {placementId});
}

} // namespace KorvSDK::Android
