/*
 * Contract for a single banner. Its calls take no placement id, because the banner factory in
 * AdsPlatform receives the BannerSettings when the object is made.
 */
#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/ads/QuibBanner.h"

namespace KorvSDK {

class IKorvBannerAd {
public:
    virtual ~IKorvBannerAd() = default;

    virtual void LoadAd() = 0;
    virtual void LoadFixedBannerAd() = 0;
    virtual void LoadCachedBannerAd() = 0;
    virtual bool IsBannerAdAvailable() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideAd() = 0;
    virtual float GetBannerYPosInPixel() = 0;
    virtual void AddTestAreaAtBottom() = 0;

    Engine::CallbackList<> OnAdImpression;
    Engine::CallbackList<> OnAdClick;
    Engine::CallbackList<int, std::string> OnAdError;
    // The one event here that hands over an advert object.
    Engine::CallbackList<QuibBannerPtr> OnAdLoaded;
};

} // namespace KorvSDK
