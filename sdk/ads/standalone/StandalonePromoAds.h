#pragma once

#include "sdk/ads/IPromoAds.h"

#include <functional>
#include <set>
#include <string>

namespace KorvSDK::Standalone {

// Cross-promotion without a phone platform: a test advert that loads at once. The sample video
// and the page a click opens are settings (ads.standalone_promo_video_url / _click_url).
class StandalonePromoAds : public IPromoAds {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    StandalonePromoAds(std::string videoUrl, std::string clickUrl, UrlOpener opener = nullptr);
    // Reads the two addresses from the SDK settings; a click opens the system browser.
    static std::shared_ptr<StandalonePromoAds> FromSettings();

    void Load(const std::string& placementId, LoadSuccess success, LoadFailure failure) override;
    void CacheCurAd(const std::string& placementId) override;
    bool IsAvailable(const std::string& placementId) override { return _loaded.contains(placementId); }
    void TrackImpression(const std::string&) override {}
    void Click(const std::string& placementId) override;
    std::string Title(const std::string&) override { return "Test ad"; }
    std::string VideoUrl(const std::string&) override { return _videoUrl; }
    std::string Info(const std::string&) override { return kInfo; }
    void WillShow(const std::string&) override {}
    void FailedShow(const std::string&, const std::string&) override {}

    static constexpr const char* kInfo = "Standalone Test ad";

private:
    std::string _videoUrl;
    std::string _clickUrl;
    UrlOpener _opener;
    std::set<std::string> _loaded;
};

} // namespace KorvSDK::Standalone
