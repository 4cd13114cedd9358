/*
 * Keeps one current advert and sends the detail calls to it. CacheCurAd must run first: the title,
 * URL, info, impression and click calls ignore their placement argument and use what it fetched
 * last, so caching for a second placement redirects them all.
 */
#include "sdk/ads/android/PromoAds.h"

#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/PromoAdsLoadProxy.h"

namespace KorvSDK::Android {

using Engine::Android::JavaValue;

PromoAds::PromoAds() : _promo(AdsJava::GetInstance(AdsJava::Name("KorvPromoAds"))) {}

void PromoAds::Load(const std::string& placementId, LoadSuccess success, LoadFailure failure) {
    AdsJava::Call(_promo, "loadPromoAds",
                  {placementId, std::make_shared<PromoAdsLoadProxy>(std::move(success), std::move(failure))});
}

void PromoAds::CacheCurAd(const std::string& placementId) {
    JavaValue current = AdsJava::Call(_promo, "getPromoAd", {placementId});
    // An answer that is not an object clears the previous advert instead of leaving it current.
    _current = current.GetType() == JavaValue::Type::Object ? current.AsObject() : nullptr;
    // Info() reads _current, so the assignment above has to come first.
    std::string info = Info(placementId);
    // Long descriptions are cut by the platform log; two halves keep the whole text readable.
    std::size_t half = info.size() / 2;
    // A text of 9 bytes is logged as 4 and 5; an empty one gives two empty lines.
    KorvUtil::Log(info.substr(0, half));
    KorvUtil::Log(info.substr(half));
    // Raised even when the fetch gave no advert.
    OnAdFetched.Invoke(info, placementId);
}

bool PromoAds::IsAvailable(const std::string& placementId) {
    return AdsJava::IsTrue(AdsJava::Call(_promo, "isAvailable", {placementId}));
}

void PromoAds::TrackImpression(const std::string&) {
    AdsJava::Call(_promo, "adImpression", {_current});
}

void PromoAds::Click(const std::string&) {
    AdsJava::Call(_promo, "adClick", {_current});
}

std::string PromoAds::Title(const std::string&) {
    return AdsJava::Text(AdsJava::Call(_promo, "getAdName", {_current}));
}

std::string PromoAds::VideoUrl(const std::string&) {
    return AdsJava::Text(AdsJava::Call(_promo, "getUrl", {_current}));
}

std::string PromoAds::Info(const std::string&) {
    return AdsJava::Text(AdsJava::Call(_promo, "adInfo", {_current}));
}

} // namespace KorvSDK::Android
