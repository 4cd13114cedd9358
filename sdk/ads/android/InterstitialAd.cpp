/*
 * Runs interstitial requests in two steps: registers a fresh listener for this object with the
 * plugin, then calls the Java handler by method name. The handler is fetched once at construction
 * while the plugin is looked up on every call, so after ResetForTesting() an existing object still
 * uses its old handler.
 */
#include "sdk/ads/android/InterstitialAd.h"

#include "engine/platform/android/JavaObject.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/KorvInterstitialListenerProxy.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"

#include <fmt/format.h>

namespace KorvSDK::Android {

InterstitialAd::InterstitialAd() : _handler(KorvMobSDKVeltoPlugin::Instance()->GetInterstitialHandler()) {}

// Not for use in the constructor: weak_from_this() is still empty there, so the events would be
// lost.
void InterstitialAd::BecomeContext() {
    KorvMobSDKVeltoPlugin::Instance()->SetInterstitialContext(
        std::make_shared<KorvInterstitialListenerProxy>(weak_from_this()));
}

bool InterstitialAd::IsInterstitialAvailable(const std::string& placementId) {
    KorvUtil::Log(
        fmt::format("interstitial ad object:{}", _handler ? "#" + std::to_string(_handler->Id()) : "null"));
    BecomeContext();
    return AdsJava::IsTrue(AdsJava::Call(_handler, "isInterstitialAvailable", {placementId}));
}

void InterstitialAd::LoadInterstitial(const std::string& placementId) {
    BecomeContext();
    AdsJava::Call(_handler, "loadInterstitial", {placementId});
}

void InterstitialAd::ShowInterstitial(const std::string& placementId) {
    BecomeContext();
    AdsJava::Call(_handler, "showInterstitial", {placementId});
}

} // namespace KorvSDK::Android
