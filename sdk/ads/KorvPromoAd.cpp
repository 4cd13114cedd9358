#include "sdk/ads/KorvPromoAd.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/common/ThreadUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

std::shared_ptr<KorvPromoAd> KorvPromoAd::GetAd() {
    AdsPlatform platform = AdsPlatform::Current();
    return Create(platform.promo ? platform.promo() : nullptr);
}

std::shared_ptr<KorvPromoAd> KorvPromoAd::Create(std::shared_ptr<IPromoAds> client) {
    std::shared_ptr<KorvPromoAd> ad(new KorvPromoAd(std::move(client)));
    ad->_self = ad;
    if (ad->_client) {
        ad->_client->OnAdFetched.Subscribe([weak = ad->_self](std::string info, std::string placementId) {
            if (std::shared_ptr<KorvPromoAd> self = weak.lock()) {
                self->Cached(placementId, info);
            }
        });
    }
    return ad;
}

void KorvPromoAd::Cached(const std::string& placementId, const std::string& info) {
    KorvUtil::Log(placementId + " OnAdFetched. info:" + info);
    ThreadUtil::RunOnMainThread([weak = _self, placementId] {
        if (std::shared_ptr<KorvPromoAd> self = weak.lock()) {
            self->OnAdCached.Invoke(placementId);
        }
    });
}

void KorvPromoAd::OnAdLoaded(const std::string& placementId) {
    Cached(placementId, Info(placementId));
}

void KorvPromoAd::Load(const std::string& placementId) {
    KorvUtil::Log("Start Load Promo " + placementId);
    if (!_client) {
        return;
    }
    auto success = [weak = _self, placementId] {
        ThreadUtil::RunOnMainThread([weak, placementId] {
            if (std::shared_ptr<KorvPromoAd> self = weak.lock()) {
                KorvUtil::Log("Promo load successfully. " + placementId);
                self->OnLoadSuccess.Invoke();
            }
        });
    };
    auto failure = [weak = _self, placementId](int code, std::string msg) {
        ThreadUtil::RunOnMainThread([weak, placementId, code, msg] {
            if (std::shared_ptr<KorvPromoAd> self = weak.lock()) {
                KorvUtil::LogError(
                    fmt::format("Promo load failed. {}, code: {}, msg: {}", placementId, code, msg));
                self->OnLoadFailed.Invoke(code, msg);
            }
        });
    };
    _client->Load(placementId, success, failure);
}

void KorvPromoAd::CacheCurAd(const std::string& placementId) {
    KorvUtil::Log("Start Cache Promo " + placementId);
    if (_client) {
        _client->CacheCurAd(placementId);
    }
}

bool KorvPromoAd::IsAvailable(const std::string& placementId) {
    bool available = _client && _client->IsAvailable(placementId);
    KorvUtil::Log(fmt::format("{} Is Available: {}", placementId, available));
    return available;
}

void KorvPromoAd::TrackImpression(const std::string& placementId) {
    KorvUtil::Log(placementId + " Promo TrackImpression");
    if (_client) {
        _client->TrackImpression(placementId);
    }
}

void KorvPromoAd::Click(const std::string& placementId) {
    KorvUtil::Log(placementId + " Promo clicked");
    if (_client) {
        _client->Click(placementId);
    }
}

std::string KorvPromoAd::Title(const std::string& placementId) {
    std::string title = _client ? _client->Title(placementId) : std::string();
    KorvUtil::Log("Title: " + title);
    return title;
}

std::string KorvPromoAd::VideoUrl(const std::string& placementId) {
    std::string url = _client ? _client->VideoUrl(placementId) : std::string();
    KorvUtil::Log("Url: " + url);
    return url;
}

std::string KorvPromoAd::Info(const std::string& placementId) {
    std::string info = _client ? _client->Info(placementId) : std::string();
    KorvUtil::Log(placementId + " info: " + info);
    return info;
}

void KorvPromoAd::WillShow(const std::string& placementId) {
    KorvUtil::Log(placementId + " will show");
    if (_client) {
        _client->WillShow(placementId);
    }
}

void KorvPromoAd::FailedShow(const std::string& placementId, const std::string& errorMsg) {
    KorvUtil::Log(placementId + " failed show. msg: " + errorMsg);
    if (_client) {
        _client->FailedShow(placementId, errorMsg);
    }
}

} // namespace KorvSDK
