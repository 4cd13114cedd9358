/*
 * Takes a test banner through loading, showing and hiding for one ad unit. Loading goes through
 * the inventory, whose callbacks set _loaded and raise the load events. Showing needs that flag
 * and builds a card through SandboxOverlay, placed from the banner settings. _view stands for the
 * card on screen, and hiding drops only that card, so one load can be shown repeatedly.
 */
#include "sdk/ads/sandbox/SandboxBannerAd.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "sdk/ads/KorvBannerPosition.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdInventory.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

#include <fmt/format.h>

namespace KorvSDK::Sandbox {

namespace {

constexpr const char* kRootName = "SandboxBanner";

// The smart banner's markers stand for the full width and the standard height.
Engine::Vector2 SizeOf(const AdSize& size) {
    // Each axis falls back on its own: 300x250 gives 900x750, while width 0 with height 90 gives
    // 1080x270.
    const float width = size.width > 0 ? static_cast<float>(size.width) * SandboxBannerAd::kScale : 1080;
    const float height = size.height > 0 ? static_cast<float>(size.height) * SandboxBannerAd::kScale : 150;
    return {width, height};
}

void Place(Engine::SceneObject* banner, const BannerSettings& settings) {
    Engine::RectTransform& rect = banner->GetRectTransform();
    rect.SetSizeDelta(SizeOf(settings.size));
    // Anchor and pivot share one edge, so the offset is the gap from it: an offsetY of 20 lifts
    // the banner 20 units off the bottom.
    if (settings.fixedPos == KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER) {
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition(
            {static_cast<float>(settings.offsetX), static_cast<float>(settings.offsetY)});
    } else if (settings.fixedPos == KorvBannerPosition::BANNER_POSITION_TOP_CENTER) {
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        // Positive y points up, so the offset is negated to move the banner down from the top
        // edge.
        rect.SetAnchoredPosition(
            {static_cast<float>(settings.offsetX), -static_cast<float>(settings.offsetY)});
    } else {
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({static_cast<float>(settings.x), -static_cast<float>(settings.y)});
    }
}

} // namespace

std::shared_ptr<SandboxBannerAd> SandboxBannerAd::Create(BannerSettings banner, SandboxAdSettings settings) {
    // The constructor is private, so std::make_shared can't be used. The ad must be owned by a
    // shared_ptr, because ShowBannerAd calls weak_from_this.
    std::shared_ptr<SandboxBannerAd> ad(new SandboxBannerAd(std::move(banner), std::move(settings)));
    std::weak_ptr<SandboxBannerAd> weak = ad;
    // The ad owns the inventory, so a strong pointer in its callbacks would form a cycle and keep
    // both alive forever.
    ad->_inventory->onLoaded = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            // Set before the event, so a listener can call ShowBannerAd from inside OnAdLoaded.
            self->_loaded = true;
            auto result = std::make_shared<QuibBanner>();
            result->setPlacementId(placementId);
            self->OnAdLoaded.Invoke(result);
        }
    };
    // A failed load leaves _loaded as it was, so a banner loaded earlier can still be shown.
    ad->_inventory->onFailed = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            self->OnAdError.Invoke(QuibStatus::STATUS_GET_AD_FAILED, "sandbox: no banner for " + placementId);
        }
    };
    return ad;
}

// The inventory reads the _settings member, not the moved-from parameter; this relies on _settings
// being declared before _inventory.
SandboxBannerAd::SandboxBannerAd(BannerSettings banner, SandboxAdSettings settings)
    : _banner(std::move(banner)), _settings(std::move(settings)),
      _inventory(std::make_shared<SandboxAdInventory>(_settings.loadSeconds, _settings.failLoad)) {}

SandboxBannerAd::~SandboxBannerAd() {
    SandboxOverlay::Close(_view.Get());
}

void SandboxBannerAd::LoadAd() {
    _inventory->Load(_banner.adUnitId);
}

void SandboxBannerAd::ShowBannerAd() {
    if (!_loaded) {
        OnAdError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                         "sandbox: no banner is loaded for " + _banner.adUnitId);
        return;
    }
    if (_view) {
        return; // already on screen
    }
    std::weak_ptr<SandboxBannerAd> weak = weak_from_this();
    const auto place = [this](Engine::SceneObject& banner) {
        Place(&banner, _banner);
        // The size label is optional: a template without it still shows, only without the "320×50"
        // or "smart" text.
        Engine::SceneObject* sizeObject = banner.Find("Size");
        if (auto* size = sizeObject != nullptr ? sizeObject->GetComponent<Engine::Text>() : nullptr) {
            size->SetText(_banner.size.width > 0
                              ? fmt::format("{}×{}", _banner.size.width, _banner.size.height)
                              : std::string("smart"));
        }
    };
    const auto click = [weak] {
        if (auto self = weak.lock()) {
            self->OnAdClick.Invoke();
        }
    };
    if (!SandboxOverlay::ShowCard(kRootName, kTemplate, "Banner", place, click, _view)) {
        OnAdError.Invoke(QuibStatus::STATUS_INNER_ERROR, "sandbox: the banner could not be built");
        return;
    }
    OnAdImpression.Invoke();
}

void SandboxBannerAd::HideAd() {
    SandboxOverlay::Close(_view.Get());
    // Emptied at once, so a show right after hiding isn't mistaken for one already on screen.
    _view.Reset();
}

float SandboxBannerAd::GetBannerYPosInPixel() {
    if (!_view) {
        return 0;
    }
    const float height = SizeOf(_banner.size).y;
    switch (_banner.fixedPos) {
    case KorvBannerPosition::BANNER_POSITION_TOP_CENTER:
        return static_cast<float>(_banner.offsetY);
    case KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER:
        // Turns the gap at the bottom into a top edge: a 320x50 banner is 150 high, so with
        // offsetY 20 the result is 1920 - 150 - 20 = 1750. The cases must stay in step with Place.
        return 1920 - height - static_cast<float>(_banner.offsetY);
    default:
        return static_cast<float>(_banner.y);
    }
}

} // namespace KorvSDK::Sandbox
