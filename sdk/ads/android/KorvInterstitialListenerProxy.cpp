/*
 * Translates Java interstitial callbacks into events on an InterstitialAd held by weak pointer.
 * The callbacks are split between a queued and an immediate route, so subscribers can see them in
 * another order than Java sent them.
 */
#include "sdk/ads/android/KorvInterstitialListenerProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidEntities.h"
#include "sdk/ads/android/InterstitialAd.h"
#include "sdk/ads/android/PostTo.h"

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;

KorvInterstitialListenerProxy::KorvInterstitialListenerProxy(std::weak_ptr<InterstitialAd> target)
    : JavaProxy(AdsJava::Name("KorvInterstitialListener")) {
    On("onInterstitialLoadSuccess", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &InterstitialAd::OnInterstitialLoadSuccess,
                           AndroidEntities::ToQuibInterstitial(Arg(args, 0)));
    });
    On("onInterstitialLoadFailed", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &InterstitialAd::OnInterstitialLoadFailed, Arg(args, 0).AsInt(),
                           Arg(args, 1).AsString());
    });
    // Subscribers run inside the Java call, on its thread, so they must not assume the main
    // thread. This can overtake an event queued earlier: a load success still waiting is seen
    // after the impression.
    On("onInterstitialImpression",
       [target](const JavaArgs&) { PostTo::Now(target, &InterstitialAd::OnInterstitialImpression); });
    On("onInterstitialClick",
       [target](const JavaArgs&) { PostTo::Now(target, &InterstitialAd::OnInterstitialClick); });
    On("onInterstitialClose",
       [target](const JavaArgs&) { PostTo::MainThread(target, &InterstitialAd::OnInterstitialClose); });
    On("onInterstitialError", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &InterstitialAd::OnInterstitialError, Arg(args, 0).AsInt(),
                           Arg(args, 1).AsString());
    });
}

} // namespace KorvSDK::Android
