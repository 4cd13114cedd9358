/*
 * Opens the debug view on a canvas just below the advert overlay and closes it with the plugin,
 * which tracks the root only weakly.
 */
#include "sdk/ads/sandbox/SandboxAdsPlugin.h"

#include "engine/scene/SceneObject.h"
#include "sdk/ads/sandbox/SandboxDebugView.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

namespace KorvSDK::Sandbox {

SandboxAdsPlugin::~SandboxAdsPlugin() {
    SandboxOverlay::Close(_debugView.Get());
}

void SandboxAdsPlugin::ShowDebugView() {
    // A root already being destroyed counts as closed, so a new view can open straight away.
    if (_debugView && !_debugView->IsDestroying()) {
        return;
    }
    // Below the advert overlay, so the test video it starts plays on top of it.
    Engine::SceneObject* root =
        SandboxOverlay::Open(kDebugViewName, SandboxDebugView::kTemplate, SandboxOverlay::kSortingOrder - 1);
    auto* view = root ? root->AddComponent<SandboxDebugView>() : nullptr;
    // The view gets copies of both flags, so a later Init or SetTestMode doesn't change its state
    // line.
    SandboxDebugView::Status status{_initialised, _testMode};
    if (view == nullptr || !view->Bind(root->Find("DebugView"), _settings, status)) {
        SandboxOverlay::Close(root);
        return;
    }
    _debugView = root;
}

} // namespace KorvSDK::Sandbox
