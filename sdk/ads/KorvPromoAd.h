#pragma once

#include "sdk/ads/IPromoAds.h"

#include <memory>
#include <string>

namespace KorvSDK {

// Cross-promotion adverts. Load results and cached adverts are raised on the main thread
// through the SDK's main-thread queue.
class KorvPromoAd {
public:
    // A new facade with a new platform object on every call.
    static std::shared_ptr<KorvPromoAd> GetAd();
    static std::shared_ptr<KorvPromoAd> Create(std::shared_ptr<IPromoAds> client);

    void Load(const std::string& placementId);
    void CacheCurAd(const std::string& placementId);
    bool IsAvailable(const std::string& placementId);
    void TrackImpression(const std::string& placementId);
    void Click(const std::string& placementId);
    std::string Title(const std::string& placementId);
    std::string VideoUrl(const std::string& placementId);
    std::string Info(const std::string& placementId);
    void WillShow(const std::string& placementId);
    void FailedShow(const std::string& placementId, const std::string& errorMsg);
    // The platform has the placement's advert ready: logs it and raises OnAdCached on the main thread.
    void OnAdLoaded(const std::string& placementId);

    const std::shared_ptr<IPromoAds>& client() const { return _client; }

    Engine::CallbackList<std::string> OnAdCached;
    Engine::CallbackList<> OnLoadSuccess;
    Engine::CallbackList<int, std::string> OnLoadFailed;

private:
    explicit KorvPromoAd(std::shared_ptr<IPromoAds> client) : _client(std::move(client)) {}
    void Cached(const std::string& placementId, const std::string& info);

    std::shared_ptr<IPromoAds> _client;
    std::weak_ptr<KorvPromoAd> _self;
};

} // namespace KorvSDK
