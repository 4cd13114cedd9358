#include "sdk/ads/KorvInterstitialAd.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/EventRelay.h"
#include "sdk/ads/KorvUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

std::shared_ptr<KorvInterstitialAd> KorvInterstitialAd::GetKorvInterstitialAd() {
    AdsPlatform platform = AdsPlatform::Current();
    std::shared_ptr<KorvInterstitialAd> ad =
        Create(platform.interstitial ? platform.interstitial() : nullptr);
    KorvUtil::Log("GetKorvInterstitialAd");
    return ad;
}

std::shared_ptr<KorvInterstitialAd> KorvInterstitialAd::Create(std::shared_ptr<IKorvInterstitialAd> client) {
    std::shared_ptr<KorvInterstitialAd> ad(new KorvInterstitialAd(std::move(client)));
    Connect(ad);
    return ad;
}

void KorvInterstitialAd::Connect(const std::shared_ptr<KorvInterstitialAd>& self) {
    IKorvInterstitialAd* client = self->_client.get();
    if (client == nullptr) {
        return;
    }
    using Self = KorvInterstitialAd;
    EventRelay::Connect<Self, int, std::string>(
        client->OnInterstitialLoadFailed, self, &Self::OnInterstitialLoadFailed,
        [](const int& code, const std::string& msg) {
            KorvUtil::LogError(fmt::format("OnInterstitialLoadFailed. code:{}, msg:{}", code, msg));
        });
    EventRelay::Connect<Self, QuibInterstitialPtr>(
        client->OnInterstitialLoadSuccess, self, &Self::OnInterstitialLoadSuccess,
        [](const QuibInterstitialPtr&) { KorvUtil::Log("OnInterstitialLoadSuccess"); });
    EventRelay::Connect<Self>(client->OnInterstitialClick, self, &Self::OnInterstitialClick,
                              [] { KorvUtil::Log("OnInterstitialClick"); });
    EventRelay::Connect<Self>(client->OnInterstitialImpression, self, &Self::OnInterstitialImpression,
                              [] { KorvUtil::Log("OnInterstitialImpression"); });
    EventRelay::Connect<Self, int, std::string>(
        client->OnInterstitialError, self, &Self::OnInterstitialError,
        [](const int& code, const std::string& msg) {
            KorvUtil::LogError(fmt::format("OnInterstitialError. code:{}, msg:{}", code, msg));
        });
    EventRelay::Connect<Self>(client->OnInterstitialClose, self, &Self::OnInterstitialClose,
                              [] { KorvUtil::Log("OnInterstitialClose"); });
}

bool KorvInterstitialAd::IsInterstitialAvailable(const std::string& placementId) {
    bool available = _client && _client->IsInterstitialAvailable(placementId);
    KorvUtil::Log(fmt::format("IsInterstitialAvailable:{}", available));
    return available;
}

void KorvInterstitialAd::LoadInterstitial(const std::string& placementId) {
    KorvUtil::Log("LoadInterstitial");
    if (_client) {
        _client->LoadInterstitial(placementId);
    }
}

void KorvInterstitialAd::ShowInterstitial(const std::string& placementId) {
    KorvUtil::Log("ShowInterstitial");
    if (_client) {
        _client->ShowInterstitial(placementId);
    }
}

void KorvInterstitialAd::DestroyInterstitial(const std::string& placementId) {
    KorvUtil::Log("DestroyInterstitial");
    if (_client) {
        _client->DestroyInterstitial(placementId);
    }
}

} // namespace KorvSDK
