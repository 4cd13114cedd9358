#include "sdk/ads/KorvBannerView.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/EventRelay.h"
#include "sdk/ads/KorvUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

std::shared_ptr<KorvBannerView> KorvBannerView::FromPlatform(BannerSettings settings) {
    AdsPlatform platform = AdsPlatform::Current();
    std::shared_ptr<IKorvBannerAd> client = platform.banner ? platform.banner(settings) : nullptr;
    return Create(std::move(settings), std::move(client));
}

std::shared_ptr<KorvBannerView> KorvBannerView::Create(const std::string& adUnitId, AdSize size, int x,
                                                       int y) {
    std::shared_ptr<KorvBannerView> banner = FromPlatform(BannerSettings{adUnitId, size, x, y});
    KorvUtil::Log("KorvBannerView Constructor 1");
    return banner;
}

std::shared_ptr<KorvBannerView> KorvBannerView::Create(const std::string& adUnitId, AdSize size,
                                                       int bannerPos, int offsetX, int offsetY) {
    std::shared_ptr<KorvBannerView> banner =
        FromPlatform(BannerSettings{adUnitId, size, 0, 0, bannerPos, offsetX, offsetY});
    KorvUtil::Log("KorvBannerView Constructor 2");
    return banner;
}

std::shared_ptr<KorvBannerView> KorvBannerView::Create(BannerSettings settings,
                                                       std::shared_ptr<IKorvBannerAd> client) {
    std::shared_ptr<KorvBannerView> banner(new KorvBannerView(std::move(settings), std::move(client)));
    Connect(banner);
    return banner;
}

void KorvBannerView::Connect(const std::shared_ptr<KorvBannerView>& self) {
    IKorvBannerAd* client = self->_client.get();
    if (client == nullptr) {
        return;
    }
    using Self = KorvBannerView;
    EventRelay::Connect<Self>(client->OnAdClick, self, &Self::OnAdClick,
                              [] { KorvUtil::Log("Banner OnAdClick"); });
    EventRelay::Connect<Self, int, std::string>(
        client->OnAdError, self, &Self::OnAdError, [](const int& code, const std::string& msg) {
            KorvUtil::LogError(fmt::format("Banner OnAdError. code:{}, msg:{}", code, msg));
        });
    EventRelay::Connect<Self>(client->OnAdImpression, self, &Self::OnAdImpression,
                              [] { KorvUtil::Log("Banner OnAdImpression"); });
    EventRelay::Connect<Self, QuibBannerPtr>(
        client->OnAdLoaded, self, &Self::OnAdLoaded,
        [](const QuibBannerPtr&) { KorvUtil::Log("Banner OnAdLoaded"); });
}

void KorvBannerView::LoadAd() {
    KorvUtil::Log("Banner LoadAd");
    if (_client) {
        _client->LoadAd();
    }
}

void KorvBannerView::LoadFixedBannerAd() {
    KorvUtil::Log("Banner LoadFixedBannerAd");
    if (_client) {
        _client->LoadFixedBannerAd();
    }
}

void KorvBannerView::LoadCachedBannerAd() {
    KorvUtil::Log("Banner LoadCachedBannerAd");
    if (_client) {
        _client->LoadCachedBannerAd();
    }
}

bool KorvBannerView::IsBannerAdAvailable() {
    bool available = _client && _client->IsBannerAdAvailable();
    KorvUtil::Log(fmt::format("Banner IsBannerAdAvailable:{}", available));
    return available;
}

void KorvBannerView::ShowBannerAd() {
    KorvUtil::Log("Banner ShowBannerAd");
    if (_client) {
        _client->ShowBannerAd();
    }
}

void KorvBannerView::HideAd() {
    KorvUtil::Log("Banner HideAd");
    if (_client) {
        _client->HideAd();
    }
}

float KorvBannerView::GetBannerYPosInPixel() {
    float y = _client ? _client->GetBannerYPosInPixel() : 0.0f;
    KorvUtil::Log(fmt::format("Banner GetBannerYPosInPixel:{}", y));
    return y;
}

void KorvBannerView::AddTestAreaAtBottom() {
    KorvUtil::Log("Banner AddTestAreaAtBottom");
    if (_client) {
        _client->AddTestAreaAtBottom();
    }
}

} // namespace KorvSDK
