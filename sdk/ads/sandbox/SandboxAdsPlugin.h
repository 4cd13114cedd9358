#pragma once

#include "engine/core/WeakPtr.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

// The desktop advert SDK's plugin object: it keeps the global switches and, as a native SDK does,
// opens its own debug view (Prefabs/Sandbox/DebugView) on its own canvas. Main thread.
class SandboxAdsPlugin : public IKorvMobVeltoPlugin {
public:
    static constexpr const char* kDebugViewName = "SandboxDebugView";

    explicit SandboxAdsPlugin(SandboxAdSettings settings) : _settings(std::move(settings)) {}
    ~SandboxAdsPlugin() override;

    void SetTestMode() override { _testMode = true; }
    void SetDebug(bool debug) override { _debug = debug; }
    // Opens the debug view; one already open stays as it is.
    void ShowDebugView() override;
    void SetMuted(bool muted) override { _muted = muted; }
    void Init(const std::string&, const std::string&) override { _initialised = true; }
    void Init(const KorvConfig&) override { _initialised = true; }
    // The desktop adverts earn nothing, so the listener is kept and never called.
    void RegisterAdRevenueListener(RevenueCallback callback) override { _revenue = std::move(callback); }

    bool Initialised() const { return _initialised; }
    bool TestMode() const { return _testMode; }
    bool Debug() const { return _debug; }
    bool Muted() const { return _muted; }
    // The debug view's root while it is open.
    Engine::SceneObject* DebugView() const { return _debugView.Get(); }

private:
    SandboxAdSettings _settings;
    bool _initialised = false;
    bool _testMode = false;
    bool _debug = false;
    bool _muted = false;
    RevenueCallback _revenue;
    Engine::WeakPtr<Engine::SceneObject> _debugView;
};

} // namespace KorvSDK::Sandbox
