/*
 * Fills the platform table with factories for the iOS objects. Nothing is built until a factory is
 * called, and calling the interstitial or rewarded video one again moves those callbacks to the
 * newest object.
 */
#include "sdk/ads/ios/IosAdsPlatform.h"

#include "sdk/ads/ios/BannerView.h"
#include "sdk/ads/ios/InterstitialAd.h"
#include "sdk/ads/ios/KorvMobSDKVeltoPlugin.h"
#include "sdk/ads/ios/RewardVideoAd.h"

namespace KorvSDK::iOS {

AdsPlatform IosAdsPlatform::Make() {
    AdsPlatform platform;
    platform.plugin = [] { return std::make_shared<KorvMobSDKVeltoPlugin>(); };
    platform.rewardVideo = [] { return RewardVideoAd::Create(); };
    platform.interstitial = [] { return InterstitialAd::Create(); };
    platform.banner = [](const BannerSettings& settings) { return BannerView::Create(settings); };
    return platform;
}

} // namespace KorvSDK::iOS
