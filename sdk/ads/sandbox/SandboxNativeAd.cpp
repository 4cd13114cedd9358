/*
 * Takes one native advert through loading, showing and hiding. The inventory's callbacks report
 * both outcomes through OnRequestFinish, and success also sets _loaded, which a show requires. The
 * card is built through SandboxOverlay and held in _view; hiding clears only _view, so the advert
 * can be shown again without another load.
 */
#include "sdk/ads/sandbox/SandboxNativeAd.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdInventory.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

namespace KorvSDK::Sandbox {

namespace {

constexpr const char* kRootName = "SandboxNative";

} // namespace

std::shared_ptr<SandboxNativeAd> SandboxNativeAd::Create(NativeSettings native, SandboxAdSettings settings) {
    // Built with new because the constructor is private; shared ownership is required, since
    // ShowNativeAd calls weak_from_this.
    std::shared_ptr<SandboxNativeAd> ad(new SandboxNativeAd(std::move(native), std::move(settings)));
    std::weak_ptr<SandboxNativeAd> weak = ad;
    ad->_inventory->onLoaded = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            // Set before OnRequestFinish, so a listener can show the advert straight from that
            // event.
            self->_loaded = true;
            auto event = std::make_shared<KorvEvent>();
            event->setCode(QuibStatus::STATUS_OK);
            event->setMessage("success");
            auto content = std::make_shared<QuibNative>();
            content->setPlacementId(placementId);
            content->setTitle(kTitle);
            content->setDesc("A test advert from the desktop sandbox.");
            content->setRating(4.5f);
            self->OnRequestFinish.Invoke(event, content);
        }
    };
    ad->_inventory->onFailed = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            auto event = std::make_shared<KorvEvent>();
            event->setCode(QuibStatus::STATUS_GET_AD_FAILED);
            event->setMessage("sandbox: no native advert for " + placementId);
            // The content is null here, so listeners must check the event's code before reading
            // it.
            self->OnRequestFinish.Invoke(event, nullptr);
        }
    };
    return ad;
}

// _inventory is built from the _settings member, which must stay declared ahead of it.
SandboxNativeAd::SandboxNativeAd(NativeSettings native, SandboxAdSettings settings)
    : _native(std::move(native)), _settings(std::move(settings)),
      _inventory(std::make_shared<SandboxAdInventory>(_settings.loadSeconds, _settings.failLoad)) {}

SandboxNativeAd::~SandboxNativeAd() {
    SandboxOverlay::Close(_view.Get());
}

void SandboxNativeAd::LoadNativeAd() {
    _inventory->Load(_native.adUnitId);
}

void SandboxNativeAd::ShowNativeAd() {
    if (!_loaded) {
        OnTemplateError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                               "sandbox: no native advert is loaded for " + _native.adUnitId);
        return;
    }
    // A second show while the card is up does nothing and raises no further impression.
    if (_view) {
        return;
    }
    std::weak_ptr<SandboxNativeAd> weak = weak_from_this();
    const auto place = [this](Engine::SceneObject& card) {
        Engine::RectTransform& rect = card.GetRectTransform();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        // Anchor and pivot are both the top-left corner and y points up, so x 40 and y 200 become
        // (40, -200).
        rect.SetAnchoredPosition({static_cast<float>(_native.x), -static_cast<float>(_native.y)});
        // Only the width is overridden; the card keeps the height it already has.
        if (_native.width > 0) {
            rect.SetSizeDelta({static_cast<float>(_native.width), rect.SizeDelta().y});
        }
    };
    // A tap comes after this call has returned, so the handler holds the ad weakly and does
    // nothing once it is gone.
    const auto click = [weak] {
        if (auto self = weak.lock()) {
            self->OnTemplateClick.Invoke();
        }
    };
    if (!SandboxOverlay::ShowCard(kRootName, kTemplate, "Native", place, click, _view)) {
        OnTemplateError.Invoke(QuibStatus::STATUS_INNER_ERROR,
                               "sandbox: the native advert could not be built");
        return;
    }
    // Raised only once the card is built, so a failed build reports an error without an
    // impression.
    OnTemplateImpression.Invoke();
}

void SandboxNativeAd::HideNativeAd() {
    SandboxOverlay::Close(_view.Get());
    // Cleared here rather than left to the card's destruction, so an immediate ShowNativeAd passes
    // the _view test and builds a new card.
    _view.Reset();
}

} // namespace KorvSDK::Sandbox
