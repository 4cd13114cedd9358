#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/scene/Component.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace KorvSDK::Sandbox {

class SandboxRewardVideoAd;

// The desktop advert SDK's debug view, built from Prefabs/Sandbox/DebugView on the plugin's own
// canvas: the SDK version and state, every rewarded placement the game asked for with its state
// (redrawn each frame), and a button that loads and shows a test video of its own placement,
// which never reaches the game. Closing destroys the view's root. Main thread.
class SandboxDebugView : public Engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Sandbox/DebugView";
    static constexpr const char* kTestPlacementId = "sandbox-debug-test-video";

    struct Status {
        bool initialised = false;
        bool testMode = false;
    };

    // Binds the parts below `view` (the template's root); false when one is missing.
    bool Bind(Engine::SceneObject* view, SandboxAdSettings settings, Status status);

    // Loads a test video and shows it once loaded; ignored while one is loading or showing.
    void ShowTestVideo();
    void Close();
    const std::string& TestStatus() const { return _testStatus; }

protected:
    void Update() override;

private:
    void SetTestStatus(std::string text);

    SandboxAdSettings _settings;
    Engine::WeakPtr<Engine::Text> _placements;
    Engine::WeakPtr<Engine::Text> _testStatusText;
    std::shared_ptr<SandboxRewardVideoAd> _testAd;
    bool _testBusy = false;
    bool _testRewarded = false;
    std::string _testStatus;
    std::string _shownPlacements;
};

} // namespace KorvSDK::Sandbox
