#include "sdk/ads/KorvRewardVideoAd.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/EventRelay.h"
#include "sdk/ads/KorvUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

std::shared_ptr<KorvRewardVideoAd> KorvRewardVideoAd::GetKorvRewardVideoAd() {
    AdsPlatform platform = AdsPlatform::Current();
    std::shared_ptr<KorvRewardVideoAd> ad = Create(platform.rewardVideo ? platform.rewardVideo() : nullptr);
    KorvUtil::Log("GetKorvRewardVideoAd");
    return ad;
}

std::shared_ptr<KorvRewardVideoAd> KorvRewardVideoAd::Create(std::shared_ptr<IKorvRewardAd> client) {
    std::shared_ptr<KorvRewardVideoAd> ad(new KorvRewardVideoAd(std::move(client)));
    Connect(ad);
    return ad;
}

void KorvRewardVideoAd::Connect(const std::shared_ptr<KorvRewardVideoAd>& self) {
    IKorvRewardAd* client = self->_client.get();
    if (client == nullptr) {
        return;
    }
    using Self = KorvRewardVideoAd;
    EventRelay::Connect<Self, int, std::string>(
        client->OnLoadFailed, self, &Self::OnLoadFailed, [](const int& code, const std::string& msg) {
            KorvUtil::LogError(fmt::format("RewardVideo OnLoadFailed, code:{}, msg:{}", code, msg));
        });
    EventRelay::Connect<Self, QuibVideoPtr>(
        client->OnLoadSuccess, self, &Self::OnLoadSuccess,
        [](const QuibVideoPtr&) { KorvUtil::Log("RewardVideo OnLoadSuccess"); });
    EventRelay::Connect<Self>(client->OnRewardedVideoClick, self, &Self::OnRewardedVideoClick,
                              [] { KorvUtil::Log("RewardVideo OnRewardedVideoClick"); });
    EventRelay::Connect<Self>(client->OnRewardedVideoClose, self, &Self::OnRewardedVideoClose,
                              [] { KorvUtil::Log("RewardVideo OnRewardedVideoClose"); });
    EventRelay::Connect<Self, int, std::string>(
        client->OnRewardedVideoError, self, &Self::OnRewardedVideoError,
        [](const int& code, const std::string& msg) {
            KorvUtil::LogError(fmt::format("RewardVideo OnRewardedVideoError, code:{}, msg:{}", code, msg));
        });
    EventRelay::Connect<Self>(client->OnRewardedVideoFinish, self, &Self::OnRewardedVideoFinish,
                              [] { KorvUtil::Log("RewardVideo OnRewardedVideoFinish"); });
    EventRelay::Connect<Self>(client->OnRewardedVideoPlaying, self, &Self::OnRewardedVideoPlaying,
                              [] { KorvUtil::Log("RewardVideo OnRewardedVideoPlaying"); });
    EventRelay::Connect<Self, std::string>(
        client->OnRewardedVideoRewarded, self, &Self::OnRewardedVideoRewarded,
        [](const std::string& amount) { KorvUtil::Log("RewardVideo OnRewardedVideoRewarded, s:" + amount); });
    EventRelay::Connect<Self>(client->OnRewardedVideoStart, self, &Self::OnRewardedVideoStart,
                              [] { KorvUtil::Log("RewardVideo OnRewardedVideoStart"); });
}

void KorvRewardVideoAd::LoadRewardVideo(const std::string& placementId) {
    KorvUtil::Log("LoadRewardVideo");
    if (_client) {
        _client->LoadRewardVideo(placementId);
    }
}

bool KorvRewardVideoAd::IsRewardVideoAvailable(const std::string& placementId) {
    bool available = _client && _client->IsRewardVideoAvailable(placementId);
    KorvUtil::Log(fmt::format("IsRewardVideoAvailable:{}", available));
    return available;
}

void KorvRewardVideoAd::ShowRewardVideo(const std::string& placementId) {
    KorvUtil::Log("ShowRewardVideo");
    if (_client) {
        _client->ShowRewardVideo(placementId);
    }
}

} // namespace KorvSDK
