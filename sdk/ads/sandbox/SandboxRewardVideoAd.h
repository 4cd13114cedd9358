#pragma once

#include "engine/core/WeakPtr.h"
#include "sdk/ads/IKorvRewardAd.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

class SandboxAdInventory;

// Rewarded videos on the desktop: a full-screen overlay counting down the video's length. Events
// arrive on the main thread, like the phone bridges deliver the ones the game listens to:
// start when the overlay opens, playing on its first frame, finish and rewarded when the countdown
// runs out, close when the player closes it (with or without the reward), and a playback error
// followed by close when the settings make playback fail. After a showing the placement loads
// again by itself, as a native SDK keeps its cache filled.
class SandboxRewardVideoAd : public IKorvRewardAd, public std::enable_shared_from_this<SandboxRewardVideoAd> {
public:
    // A listed object shows its placements in the SDK's debug view (Placements); the debug view's
    // own test video is not listed.
    static std::shared_ptr<SandboxRewardVideoAd> Create(SandboxAdSettings settings, bool listed = true);
    ~SandboxRewardVideoAd() override;

    void LoadRewardVideo(const std::string& placementId) override;
    bool IsRewardVideoAvailable(const std::string& placementId) override;
    void ShowRewardVideo(const std::string& placementId) override;

    // The overlay's root ("SandboxRewardVideo") while a video is on screen.
    Engine::SceneObject* Overlay() const { return _overlay.Get(); }

    static constexpr const char* kOverlayName = "SandboxRewardVideo";

    // The placements of every live listed object, each with "Loading", "Ready", "Failed" or
    // "Showing", in the order the objects were made. Main thread.
    static std::vector<std::pair<std::string, std::string>> Placements();

private:
    explicit SandboxRewardVideoAd(SandboxAdSettings settings);
    void OnClosed(const std::string& placementId);

    SandboxAdSettings _settings;
    std::shared_ptr<SandboxAdInventory> _inventory;
    Engine::WeakPtr<Engine::SceneObject> _overlay;
    std::string _showingPlacement;
};

} // namespace KorvSDK::Sandbox
