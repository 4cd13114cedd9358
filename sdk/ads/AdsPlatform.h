#pragma once

#include "sdk/ads/BannerSettings.h"
#include "sdk/ads/IAudioAd.h"
#include "sdk/ads/IKorvBannerAd.h"
#include "sdk/ads/IKorvInterstitialAd.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"
#include "sdk/ads/IKorvNative.h"
#include "sdk/ads/IKorvRewardAd.h"
#include "sdk/ads/IPromoAds.h"
#include "sdk/ads/ITestSuite.h"
#include "sdk/ads/NativeSettings.h"

#include <functional>
#include <memory>

namespace KorvSDK {

// Which platform objects the facades bind: one factory per advert kind. A factory that is empty
// or answers nullptr leaves that facade without a platform object (every operation a no-op).
// The build's default is its own platform; a desktop build may register its bridges with Set.
struct AdsPlatform {
    std::function<std::shared_ptr<IKorvMobVeltoPlugin>()> plugin;
    std::function<std::shared_ptr<IKorvRewardAd>()> rewardVideo;
    std::function<std::shared_ptr<IKorvInterstitialAd>()> interstitial;
    std::function<std::shared_ptr<IKorvBannerAd>(const BannerSettings&)> banner;
    std::function<std::shared_ptr<IKorvNative>(const NativeSettings&)> native;
    std::function<std::shared_ptr<IAudioAd>()> audio;
    std::function<std::shared_ptr<IPromoAds>()> promo;
    std::function<std::shared_ptr<ITestSuite>()> testSuite;

    static AdsPlatform Default();
    static AdsPlatform Current();
    // Facades made afterwards bind these; the entry object and the audio facade bind once.
    static void Set(AdsPlatform platform);
    static void ResetForTesting();
};

} // namespace KorvSDK
