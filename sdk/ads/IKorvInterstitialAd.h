/*
 * Contract for a platform's interstitial adverts. Each operation names its placement, so one
 * object can serve several, but the failure, click, impression and close events do not say which
 * placement they belong to.
 */
#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/ads/QuibInterstitial.h"

#include <string>

namespace KorvSDK {

class IKorvInterstitialAd {
public:
    virtual ~IKorvInterstitialAd() = default;

    virtual bool IsInterstitialAvailable(const std::string& placementId) = 0;
    virtual void LoadInterstitial(const std::string& placementId) = 0;
    virtual void ShowInterstitial(const std::string& placementId) = 0;
    virtual void DestroyInterstitial(const std::string& placementId) = 0;

    Engine::CallbackList<int, std::string> OnInterstitialLoadFailed;
    // Kept apart from a failed load, though both carry an int and a string.
    Engine::CallbackList<int, std::string> OnInterstitialError;
    Engine::CallbackList<> OnInterstitialClick;
    Engine::CallbackList<> OnInterstitialImpression;
    Engine::CallbackList<> OnInterstitialClose;
    Engine::CallbackList<QuibInterstitialPtr> OnInterstitialLoadSuccess;
};

} // namespace KorvSDK
