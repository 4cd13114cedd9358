/*
 * Builds the table through which the portable advert code reaches Android. Make only stores
 * makers; the bridge objects come into being when a maker is called. The banner and native makers
 * also hand over the settings of the advert they are asked for.
 */
#include "sdk/ads/android/AndroidAdsPlatform.h"

#include "sdk/ads/android/AndroidAudioAd.h"
#include "sdk/ads/android/AndroidTestSuite.h"
#include "sdk/ads/android/BannerView.h"
#include "sdk/ads/android/InterstitialAd.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"
#include "sdk/ads/android/NativeAd.h"
#include "sdk/ads/android/PromoAds.h"
#include "sdk/ads/android/RewardVideoAd.h"

namespace KorvSDK::Android {

AdsPlatform AndroidAdsPlatform::Make() {
    AdsPlatform platform;
    // Asks for the instance, whereas the other makers build a new object on every call.
    platform.plugin = [] { return KorvMobSDKVeltoPlugin::Instance(); };
    platform.rewardVideo = [] { return std::make_shared<RewardVideoAd>(); };
    platform.interstitial = [] { return std::make_shared<InterstitialAd>(); };
    platform.banner = [](const BannerSettings& settings) { return std::make_shared<BannerView>(settings); };
    platform.native = [](const NativeSettings& settings) { return std::make_shared<NativeAd>(settings); };
    // Shared ownership is required here: AndroidAudioAd passes weak_from_this() to its listeners,
    // which would be empty for an object not held by a shared_ptr.
    platform.audio = [] { return std::make_shared<AndroidAudioAd>(); };
    platform.promo = [] { return std::make_shared<PromoAds>(); };
    platform.testSuite = [] { return std::make_shared<AndroidTestSuite>(); };
    return platform;
}

} // namespace KorvSDK::Android
