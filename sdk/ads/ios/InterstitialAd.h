/*
 * Declares an interstitial bridge that native code reaches through static functions and one shared
 * handle. Instances come from Create, since the constructor is private, and each keeps its own
 * handle until destruction.
 */
#pragma once

#include "engine/platform/ios/HandleTable.h"
#include "sdk/ads/IKorvInterstitialAd.h"

#include <atomic>
#include <memory>

namespace KorvSDK::iOS {

// Interstitials through the native iOS SDK; callbacks reach the most recently created object.
class InterstitialAd : public IKorvInterstitialAd {
public:
    static std::shared_ptr<InterstitialAd> Create();
    ~InterstitialAd() override;

    bool IsInterstitialAvailable(const std::string& placementId) override;
    void LoadInterstitial(const std::string& placementId) override;
    void ShowInterstitial(const std::string& placementId) override;
    void DestroyInterstitial(const std::string& placementId) override;

    Engine::Ios::NativeHandle Handle() const { return _handle; }
    static Engine::Ios::NativeHandle interstitialAdPtr() { return _interstitialAdPtr.load(); }

    static void OnInterstitialLoadSuccessCallBack(const char* adId);
    static void OnInterstitialLoadFailedCallBack(int code, const char* msg);
    static void OnInterstitialErrorCallBack(int code, const char* msg);
    static void OnInterstitialCloseCallBack();
    static void OnInterstitialClickCallBack();
    static void OnInterstitialImpressionCallBack();

private:
    InterstitialAd() = default;
    // Null when the latest object is gone, so callers must test the result.
    static std::shared_ptr<InterstitialAd> Current();

    // Stays 0 until Create registers the object; the destructor releases it.
    Engine::Ios::NativeHandle _handle = 0;
    // Atomic because a callback may read it on another thread while Create replaces it.
    inline static std::atomic<Engine::Ios::NativeHandle> _interstitialAdPtr{0};
};

} // namespace KorvSDK::iOS
