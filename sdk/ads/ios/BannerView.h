#pragma once

#include "engine/platform/ios/HandleTable.h"
#include "sdk/ads/BannerSettings.h"
#include "sdk/ads/IKorvBannerAd.h"

#include <memory>

namespace KorvSDK::iOS {

// A banner through the native iOS SDK. Its callbacks carry the banner's handle (client); one for
// a banner that is gone, or for an object of another kind, is ignored.
class BannerView : public IKorvBannerAd {
public:
    static std::shared_ptr<BannerView> Create(BannerSettings settings);
    ~BannerView() override;

    void LoadAd() override;
    void LoadFixedBannerAd() override;
    void LoadCachedBannerAd() override;
    bool IsBannerAdAvailable() override;
    void ShowBannerAd() override;
    void HideAd() override;
    float GetBannerYPosInPixel() override;
    void AddTestAreaAtBottom() override;

    Engine::Ios::NativeHandle client() const { return _client; }
    const BannerSettings& Settings() const { return _settings; }

    static void OnBannerAdImpressionCallBack(Engine::Ios::NativeHandle handle);
    static void OnBannerAdClickCallBack(Engine::Ios::NativeHandle handle);
    static void OnBannerAdErrorCallBack(Engine::Ios::NativeHandle handle, int code, const char* message);
    static void OnBannerAdLoadedCallBack(Engine::Ios::NativeHandle handle, const char* placementId);

private:
    explicit BannerView(BannerSettings settings) : _settings(std::move(settings)) {}

    BannerSettings _settings;
    Engine::Ios::NativeHandle _client = 0;
};

} // namespace KorvSDK::iOS
