#pragma once

#include "engine/core/WeakPtr.h"
#include "sdk/ads/IKorvInterstitialAd.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

class SandboxAdInventory;

// Interstitials on the desktop: the advert overlay with a shorter countdown and no reward.
// Impression when it opens, click on the advert, close when the player closes it, and a playback
// error followed by close when the settings make playback fail. Main thread.
class SandboxInterstitialAd : public IKorvInterstitialAd,
                              public std::enable_shared_from_this<SandboxInterstitialAd> {
public:
    static std::shared_ptr<SandboxInterstitialAd> Create(SandboxAdSettings settings);
    ~SandboxInterstitialAd() override;

    bool IsInterstitialAvailable(const std::string& placementId) override;
    void LoadInterstitial(const std::string& placementId) override;
    void ShowInterstitial(const std::string& placementId) override;
    void DestroyInterstitial(const std::string& placementId) override;

    Engine::SceneObject* Overlay() const { return _overlay.Get(); }

    static constexpr const char* kOverlayName = "SandboxInterstitial";

private:
    explicit SandboxInterstitialAd(SandboxAdSettings settings);

    SandboxAdSettings _settings;
    std::shared_ptr<SandboxAdInventory> _inventory;
    Engine::WeakPtr<Engine::SceneObject> _overlay;
};

} // namespace KorvSDK::Sandbox
