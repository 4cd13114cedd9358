#pragma once

#include "sdk/ads/BannerSettings.h"
#include "sdk/ads/IKorvBannerAd.h"

#include <memory>
#include <string>

namespace KorvSDK {

// One banner, placed at x and y or at a fixed position (a KorvBannerPosition value) with offsets.
// Events are raised on the thread the platform delivers them on.
class KorvBannerView {
public:
    static std::shared_ptr<KorvBannerView> Create(const std::string& adUnitId, AdSize size, int x, int y);
    static std::shared_ptr<KorvBannerView> Create(const std::string& adUnitId, AdSize size, int bannerPos,
                                                  int offsetX, int offsetY);
    // A facade over the given platform object (nullptr: every operation a no-op).
    static std::shared_ptr<KorvBannerView> Create(BannerSettings settings,
                                                  std::shared_ptr<IKorvBannerAd> client);

    void LoadAd();
    void LoadFixedBannerAd();
    void LoadCachedBannerAd();
    bool IsBannerAdAvailable();
    void ShowBannerAd();
    void HideAd();
    float GetBannerYPosInPixel();
    void AddTestAreaAtBottom();

    const BannerSettings& Settings() const { return _settings; }
    const std::shared_ptr<IKorvBannerAd>& client() const { return _client; }

    Engine::CallbackList<> OnAdImpression;
    Engine::CallbackList<> OnAdClick;
    Engine::CallbackList<int, std::string> OnAdError;
    Engine::CallbackList<QuibBannerPtr> OnAdLoaded;

private:
    KorvBannerView(BannerSettings settings, std::shared_ptr<IKorvBannerAd> client)
        : _settings(std::move(settings)), _client(std::move(client)) {}
    static std::shared_ptr<KorvBannerView> FromPlatform(BannerSettings settings);
    static void Connect(const std::shared_ptr<KorvBannerView>& self);

    BannerSettings _settings;
    std::shared_ptr<IKorvBannerAd> _client;
};

} // namespace KorvSDK
