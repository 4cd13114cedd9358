/*
 * Loads interstitials by placement and shows them one at a time. A show takes the placement from
 * the inventory, opens an overlay and adds a SandboxAdView, which runs the countdown and reports
 * back through callbacks. _overlay marks a showing in progress: while it is set, another show is
 * refused, and the view's error and close callbacks clear it.
 */
#include "sdk/ads/sandbox/SandboxInterstitialAd.h"

#include "engine/scene/SceneObject.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdInventory.h"
#include "sdk/ads/sandbox/SandboxAdView.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

namespace KorvSDK::Sandbox {

std::shared_ptr<SandboxInterstitialAd> SandboxInterstitialAd::Create(SandboxAdSettings settings) {
    std::shared_ptr<SandboxInterstitialAd> ad(new SandboxInterstitialAd(std::move(settings)));
    // Held weakly because the ad owns the inventory that stores these callbacks; a strong pointer
    // would keep the ad from ever being freed.
    std::weak_ptr<SandboxInterstitialAd> weak = ad;
    ad->_inventory->onLoaded = [weak](const std::string&) {
        if (auto self = weak.lock()) {
            self->OnInterstitialLoadSuccess.Invoke(std::make_shared<QuibInterstitial>());
        }
    };
    ad->_inventory->onFailed = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            self->OnInterstitialLoadFailed.Invoke(QuibStatus::STATUS_GET_AD_FAILED,
                                                  "sandbox: no interstitial for placement " + placementId);
        }
    };
    return ad;
}

SandboxInterstitialAd::SandboxInterstitialAd(SandboxAdSettings settings)
    : _settings(std::move(settings)),
      _inventory(std::make_shared<SandboxAdInventory>(_settings.loadSeconds, _settings.failLoad)) {}

SandboxInterstitialAd::~SandboxInterstitialAd() {
    SandboxOverlay::Close(_overlay.Get());
}

bool SandboxInterstitialAd::IsInterstitialAvailable(const std::string& placementId) {
    return _inventory->IsReady(placementId);
}

void SandboxInterstitialAd::LoadInterstitial(const std::string& placementId) {
    _inventory->Load(placementId);
}

void SandboxInterstitialAd::DestroyInterstitial(const std::string& placementId) {
    // The result is ignored, so destroying a placement with nothing to take raises no event.
    _inventory->Take(placementId);
}

void SandboxInterstitialAd::ShowInterstitial(const std::string& placementId) {
    // Tested before Take, so a refused show leaves the requested placement's load untouched.
    if (_overlay) {
        OnInterstitialError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                                   "sandbox: an interstitial is already showing");
        return;
    }
    if (!_inventory->Take(placementId)) {
        OnInterstitialError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                                   "sandbox: no interstitial is loaded for placement " + placementId);
        return;
    }
    Engine::SceneObject* root = SandboxOverlay::Open(kOverlayName, SandboxAdView::kTemplate);
    auto* view = root ? root->AddComponent<SandboxAdView>() : nullptr;
    // The values follow the field order of Script, so swapping its two doubles there would swap
    // the length and the failure time without a compile error. With 4 whole seconds left the
    // player reads "Ends in 4 s".
    SandboxAdView::Script script{"Advertisement", _settings.interstitialSeconds,
                                 _settings.playErrorAfterSeconds, "Ends in {0} s", "Close to continue"};
    if (view == nullptr || !view->Bind(root->Find("AdOverlay"), std::move(script))) {
        SandboxOverlay::Close(root);
        OnInterstitialError.Invoke(QuibStatus::STATUS_INNER_ERROR,
                                   "sandbox: the advert overlay could not be built");
        return;
    }
    // Set before the impression event, so a listener that shows again from inside it gets the
    // "already showing" error instead of a second overlay.
    _overlay = root;
    std::weak_ptr<SandboxInterstitialAd> weak = weak_from_this();
    view->onClick = [weak] {
        if (auto self = weak.lock()) {
            self->OnInterstitialClick.Invoke();
        }
    };
    view->onPlayError = [weak] {
        // The locked pointer keeps the ad alive through both events, even if a listener drops its
        // last reference in the first.
        if (auto self = weak.lock()) {
            // Cleared before the events, so a listener can show the next loaded interstitial from
            // inside them.
            self->_overlay.Reset();
            self->OnInterstitialError.Invoke(QuibStatus::STATUS_AD_PLAY_ERROR,
                                             "sandbox: the advert stopped playing");
            // Close follows the error, so a game that resumes on close also resumes after failed
            // playback.
            self->OnInterstitialClose.Invoke();
        }
    };
    // The completed flag is ignored: closing early and closing after the countdown raise the same
    // event, as no reward depends on it.
    view->onClosed = [weak](bool) {
        if (auto self = weak.lock()) {
            self->_overlay.Reset();
            self->OnInterstitialClose.Invoke();
        }
    };
    OnInterstitialImpression.Invoke();
}

} // namespace KorvSDK::Sandbox
