/*
 * Passes banner requests to the shared plugin, looking it up on every call instead of keeping a
 * pointer. Loads and shows carry a listener that holds this view weakly; hiding and the
 * availability query name the banner by ad unit id alone.
 */
#include "sdk/ads/android/BannerView.h"

#include "sdk/ads/android/KorvAdBannerListenerProxy.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"

namespace KorvSDK::Android {

// The view must be owned by a shared_ptr, otherwise weak_from_this() is empty and the listener's
// events reach nobody.
std::shared_ptr<Engine::Android::JavaProxy> BannerView::NewProxy() {
    return std::make_shared<KorvAdBannerListenerProxy>(weak_from_this(), _settings);
}

void BannerView::LoadAd() {
    KorvMobSDKVeltoPlugin::Instance()->LoadBannerAd(NewProxy());
}

void BannerView::LoadFixedBannerAd() {
    if (_settings.fixedPos != KorvBannerPosition::NONE) {
        KorvMobSDKVeltoPlugin::Instance()->LoadFixedBannerAd(NewProxy());
    }
}

void BannerView::LoadCachedBannerAd() {
    KorvMobSDKVeltoPlugin::Instance()->LoadCachedBannerAd(NewProxy());
}

bool BannerView::IsBannerAdAvailable() {
    return KorvMobSDKVeltoPlugin::Instance()->IsBannerAdAvailable(_settings.adUnitId);
}

void BannerView::ShowBannerAd() {
    KorvMobSDKVeltoPlugin::Instance()->ShowBannerAd(NewProxy());
}

void BannerView::HideAd() {
    KorvMobSDKVeltoPlugin::Instance()->HideBannerAd(_settings.adUnitId);
}

} // namespace KorvSDK::Android
