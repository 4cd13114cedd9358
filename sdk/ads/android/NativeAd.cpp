/*
 * Loads, shows and hides one native advert through the plugin. RequestFinished records each result
 * and ShowNativeAd reads it, so a show does nothing until a load has reported back.
 */
#include "sdk/ads/android/NativeAd.h"

#include "sdk/ads/android/AndroidEntities.h"
#include "sdk/ads/android/KorvAdNativeListenerProxy.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"

namespace KorvSDK::Android {

std::shared_ptr<Engine::Android::JavaProxy> NativeAd::NewProxy() {
    return std::make_shared<KorvAdNativeListenerProxy>(weak_from_this(), _settings);
}

void NativeAd::LoadNativeAd() {
    KorvMobSDKVeltoPlugin::Instance()->LoadNative(NewProxy());
}

void NativeAd::ShowNativeAd() {
    // With no event yet, or with code 3, this returns; code 0 goes on. A later failed request
    // overwrites an earlier success and stops showing.
    if (!_lastEvent || _lastEvent->getCode() != 0) {
        return;
    }
    KorvMobSDKVeltoPlugin::Instance()->ShowNative(
        NewProxy(), _lastNative ? AndroidEntities::ToJava(*_lastNative) : nullptr);
}

void NativeAd::HideNativeAd() {
    if (!_settings.adUnitId.empty()) {
        KorvMobSDKVeltoPlugin::Instance()->HideNative(_settings.adUnitId);
    }
}

void NativeAd::RequestFinished(KorvEventPtr event, QuibNativePtr native) {
    // Stored before the event is raised, so a subscriber may call ShowNativeAd at once.
    _lastEvent = event;
    _lastNative = native;
    OnRequestFinish.Invoke(std::move(event), std::move(native));
}

} // namespace KorvSDK::Android
