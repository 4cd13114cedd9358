#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"

#include "engine/scene/SceneObject.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdInventory.h"
#include "sdk/ads/sandbox/SandboxAdView.h"
#include "sdk/ads/sandbox/SandboxOverlay.h"

#include <fmt/format.h>

namespace KorvSDK::Sandbox {

namespace {

std::vector<std::weak_ptr<SandboxRewardVideoAd>>& Listed() {
    static std::vector<std::weak_ptr<SandboxRewardVideoAd>> listed;
    return listed;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SandboxRewardVideoAd::Placements() {
    auto& listed = Listed();
    std::erase_if(listed, [](const std::weak_ptr<SandboxRewardVideoAd>& ad) { return ad.expired(); });
    std::vector<std::pair<std::string, std::string>> placements;
    for (const auto& weak : listed) {
        const auto ad = weak.lock();
        if (!ad->_showingPlacement.empty()) {
            placements.emplace_back(ad->_showingPlacement, "Showing");
        }
        for (auto& state : ad->_inventory->States()) {
            placements.push_back(std::move(state));
        }
    }
    return placements;
}

std::shared_ptr<SandboxRewardVideoAd> SandboxRewardVideoAd::Create(SandboxAdSettings settings, bool listed) {
    std::shared_ptr<SandboxRewardVideoAd> ad(new SandboxRewardVideoAd(std::move(settings)));
    if (listed) {
        std::erase_if(Listed(), [](const std::weak_ptr<SandboxRewardVideoAd>& old) { return old.expired(); });
        Listed().push_back(ad);
    }
    std::weak_ptr<SandboxRewardVideoAd> weak = ad;
    ad->_inventory->onLoaded = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            auto video = std::make_shared<QuibVideo>();
            video->setPlacementId(placementId);
            video->setTitle("Sandbox rewarded video");
            video->setVideoTime(fmt::format("{}", self->_settings.videoSeconds));
            self->OnLoadSuccess.Invoke(video);
        }
    };
    ad->_inventory->onFailed = [weak](const std::string& placementId) {
        if (auto self = weak.lock()) {
            self->OnLoadFailed.Invoke(QuibStatus::STATUS_GET_AD_FAILED,
                                      "sandbox: no rewarded video for placement " + placementId);
        }
    };
    return ad;
}

SandboxRewardVideoAd::SandboxRewardVideoAd(SandboxAdSettings settings)
    : _settings(std::move(settings)),
      _inventory(std::make_shared<SandboxAdInventory>(_settings.loadSeconds, _settings.failLoad)) {}

SandboxRewardVideoAd::~SandboxRewardVideoAd() {
    SandboxOverlay::Close(_overlay.Get());
}

void SandboxRewardVideoAd::LoadRewardVideo(const std::string& placementId) {
    _inventory->Load(placementId);
}

bool SandboxRewardVideoAd::IsRewardVideoAvailable(const std::string& placementId) {
    return _inventory->IsReady(placementId);
}

void SandboxRewardVideoAd::ShowRewardVideo(const std::string& placementId) {
    if (_overlay) {
        OnRewardedVideoError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                                    "sandbox: a rewarded video is already showing");
        return;
    }
    if (!_inventory->Take(placementId)) {
        OnRewardedVideoError.Invoke(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE,
                                    "sandbox: no rewarded video is loaded for placement " + placementId);
        return;
    }
    Engine::SceneObject* root = SandboxOverlay::Open(kOverlayName, SandboxAdView::kTemplate);
    auto* view = root ? root->AddComponent<SandboxAdView>() : nullptr;
    SandboxAdView::Script script{"Rewarded video", _settings.videoSeconds, _settings.playErrorAfterSeconds,
                                 "Reward in {0} s", "Reward earned - close to collect"};
    if (view == nullptr || !view->Bind(root->Find("AdOverlay"), std::move(script))) {
        SandboxOverlay::Close(root);
        OnRewardedVideoError.Invoke(QuibStatus::STATUS_INNER_ERROR,
                                    "sandbox: the advert overlay could not be built");
        _inventory->Load(placementId);
        return;
    }
    _overlay = root;
    _showingPlacement = placementId;
    std::weak_ptr<SandboxRewardVideoAd> weak = weak_from_this();
    view->onPlaying = [weak] {
        if (auto self = weak.lock()) {
            self->OnRewardedVideoPlaying.Invoke();
        }
    };
    view->onClick = [weak] {
        if (auto self = weak.lock()) {
            self->OnRewardedVideoClick.Invoke();
        }
    };
    view->onCompleted = [weak] {
        if (auto self = weak.lock()) {
            self->OnRewardedVideoFinish.Invoke();
            self->OnRewardedVideoRewarded.Invoke(self->_settings.rewardAmount);
        }
    };
    view->onPlayError = [weak, placementId] {
        if (auto self = weak.lock()) {
            self->OnRewardedVideoError.Invoke(QuibStatus::STATUS_AD_PLAY_ERROR,
                                              "sandbox: the video stopped playing");
            self->OnClosed(placementId);
        }
    };
    view->onClosed = [weak, placementId](bool) {
        if (auto self = weak.lock()) {
            self->OnClosed(placementId);
        }
    };
    OnRewardedVideoStart.Invoke();
}

void SandboxRewardVideoAd::OnClosed(const std::string& placementId) {
    _overlay.Reset();
    _showingPlacement.clear();
    // The game asks for one load only; keeping a video ready after each showing is ours to do.
    _inventory->Load(placementId);
    OnRewardedVideoClose.Invoke();
}

} // namespace KorvSDK::Sandbox
