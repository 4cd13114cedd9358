#pragma once

#include "engine/core/WeakPtr.h"
#include "sdk/ads/IKorvNative.h"
#include "sdk/ads/NativeSettings.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

class SandboxAdInventory;

// Native adverts on the desktop: a load finishes after load_seconds with OnRequestFinish (code 0
// and the test advert's content, or STATUS_GET_AD_FAILED and no content when fail_load is set); a
// show draws the test card (template Prefabs/Sandbox/Native) with its top-left corner at x and y
// interface units from the screen's top-left corner, `width` wide (0: the card's own width), and
// raises OnTemplateImpression; a tap on it raises OnTemplateClick; HideNativeAd takes it away.
// Showing with nothing loaded raises OnTemplateError(STATUS_AD_PLACEMENT_NOT_AVAILABLE). Main thread.
class SandboxNativeAd : public IKorvNative, public std::enable_shared_from_this<SandboxNativeAd> {
public:
    static std::shared_ptr<SandboxNativeAd> Create(NativeSettings native, SandboxAdSettings settings);
    ~SandboxNativeAd() override;

    void LoadNativeAd() override;
    void ShowNativeAd() override;
    void HideNativeAd() override;

    Engine::SceneObject* View() const { return _view.Get(); }

    static constexpr const char* kTemplate = "Prefabs/Sandbox/Native";
    static constexpr const char* kTitle = "Sandbox native advert";

private:
    SandboxNativeAd(NativeSettings native, SandboxAdSettings settings);

    NativeSettings _native;
    SandboxAdSettings _settings;
    std::shared_ptr<SandboxAdInventory> _inventory;
    Engine::WeakPtr<Engine::SceneObject> _view;
    bool _loaded = false;
};

} // namespace KorvSDK::Sandbox
