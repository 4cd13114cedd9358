#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/BannerSettings.h"
#include "sdk/ads/IKorvBannerAd.h"

#include <memory>

namespace KorvSDK::Android {

// A banner through the plugin; each load and show hands the plugin a new listener proxy that
// also answers the banner's settings. All four callbacks are raised on the main thread.
class BannerView : public IKorvBannerAd, public std::enable_shared_from_this<BannerView> {
public:
    explicit BannerView(BannerSettings settings) : _settings(std::move(settings)) {}

    void LoadAd() override;
    // Only for a banner with a fixed position.
    void LoadFixedBannerAd() override;
    void LoadCachedBannerAd() override;
    bool IsBannerAdAvailable() override;
    void ShowBannerAd() override;
    void HideAd() override;
    float GetBannerYPosInPixel() override { return 0; }
    void AddTestAreaAtBottom() override {}

    const BannerSettings& Settings() const { return _settings; }

private:
    Engine::Android::JavaProxyRef NewProxy();

    BannerSettings _settings;
};

} // namespace KorvSDK::Android
