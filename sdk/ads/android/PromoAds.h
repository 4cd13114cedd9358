#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IPromoAds.h"

namespace KorvSDK::Android {

// Cross-promotion adverts through the Java KorvPromoAds. CacheCurAd keeps the fetched advert as
// the current one, which the info, click, impression, title and URL calls then refer to.
class PromoAds : public IPromoAds {
public:
    PromoAds();

    void Load(const std::string& placementId, LoadSuccess success, LoadFailure failure) override;
    void CacheCurAd(const std::string& placementId) override;
    bool IsAvailable(const std::string& placementId) override;
    void TrackImpression(const std::string& placementId) override;
    void Click(const std::string& placementId) override;
    std::string Title(const std::string& placementId) override;
    std::string VideoUrl(const std::string& placementId) override;
    std::string Info(const std::string& placementId) override;
    void WillShow(const std::string&) override {}
    void FailedShow(const std::string&, const std::string&) override {}

private:
    Engine::Android::JavaObjectRef _promo;
    Engine::Android::JavaObjectRef _current;
};

} // namespace KorvSDK::Android
