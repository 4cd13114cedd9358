#pragma once

#include "engine/core/WeakPtr.h"
#include "sdk/ads/BannerSettings.h"
#include "sdk/ads/IKorvBannerAd.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

class SandboxAdInventory;

// Banners on the desktop: a load is ready after load_seconds (or fails with
// STATUS_GET_AD_FAILED when fail_load is set) and raises OnAdLoaded; a show draws the test banner
// (template Prefabs/Sandbox/Banner, three interface units per banner pixel) at the top or the
// bottom centre, or at x and y interface units from the top-left corner, and raises OnAdImpression;
// a tap on it raises OnAdClick; HideAd takes it away and a show after that shows it again. Showing
// before a load succeeded raises STATUS_AD_PLACEMENT_NOT_AVAILABLE. Main thread.
class SandboxBannerAd : public IKorvBannerAd, public std::enable_shared_from_this<SandboxBannerAd> {
public:
    static std::shared_ptr<SandboxBannerAd> Create(BannerSettings banner, SandboxAdSettings settings);
    ~SandboxBannerAd() override;

    void LoadAd() override;
    void LoadFixedBannerAd() override { LoadAd(); }
    void LoadCachedBannerAd() override { LoadAd(); }
    bool IsBannerAdAvailable() override { return _loaded; }
    void ShowBannerAd() override;
    void HideAd() override;
    // The banner's top edge in interface units from the top of the screen; 0 while hidden.
    float GetBannerYPosInPixel() override;
    void AddTestAreaAtBottom() override {}

    Engine::SceneObject* View() const { return _view.Get(); }

    static constexpr const char* kTemplate = "Prefabs/Sandbox/Banner";
    // Interface units per banner pixel: a 320x50 banner is 960x150 on the 1080-wide layout.
    static constexpr float kScale = 3;

private:
    SandboxBannerAd(BannerSettings banner, SandboxAdSettings settings);

    BannerSettings _banner;
    SandboxAdSettings _settings;
    std::shared_ptr<SandboxAdInventory> _inventory;
    Engine::WeakPtr<Engine::SceneObject> _view;
    bool _loaded = false;
};

} // namespace KorvSDK::Sandbox
