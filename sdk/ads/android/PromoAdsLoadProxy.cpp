/*
 * Reports the outcome of a promo load to one of two stored actions, called directly on Java's
 * calling thread with no move to the main thread.
 */
#include "sdk/ads/android/PromoAdsLoadProxy.h"

#include "sdk/ads/android/AdsJava.h"

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;

PromoAdsLoadProxy::PromoAdsLoadProxy(IPromoAds::LoadSuccess success, IPromoAds::LoadFailure failure)
    : JavaProxy(AdsJava::Name("PromoAdsLoadListener")) {
    On("loadSuccess", [success](const JavaArgs&) {
        if (success) {
            success();
        }
    });
    On("adsCached", [](const JavaArgs&) {});
    On("failed", [failure](const JavaArgs& args) {
        // Either action may be empty, in which case that outcome is dropped.
        if (failure) {
            failure(Arg(args, 0).AsInt(), Arg(args, 1).AsString());
        }
    });
}

} // namespace KorvSDK::Android
