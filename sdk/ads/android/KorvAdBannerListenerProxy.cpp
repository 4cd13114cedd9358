/*
 * Turns Java banner callbacks into events on a BannerView and answers Java's getters from a copy
 * of the settings. The constructor registers one lambda per Java method name; afterwards the proxy
 * only reacts to calls. The view is held weakly, so a listener that Java keeps does not prolong
 * its life.
 */
#include "sdk/ads/android/KorvAdBannerListenerProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidEntities.h"
#include "sdk/ads/android/BannerView.h"
#include "sdk/ads/android/PostTo.h"

#include <fmt/format.h>

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

KorvAdBannerListenerProxy::KorvAdBannerListenerProxy(std::weak_ptr<BannerView> target,
                                                     BannerSettings settings)
    : JavaProxy(AdsJava::Name("KorvAdBannerListener")) {
    // The Java argument is converted on the calling thread, before posting, so the queue carries
    // only the finished result.
    On("onAdLoaded", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &BannerView::OnAdLoaded, AndroidEntities::ToQuibBanner(Arg(args, 0)));
    });
    On("onAdError", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &BannerView::OnAdError, Arg(args, 0).AsInt(), Arg(args, 1).AsString());
    });
    On("onAdImpression",
       [target](const JavaArgs&) { PostTo::MainThread(target, &BannerView::OnAdImpression); });
    On("onAdClick", [target](const JavaArgs&) { PostTo::MainThread(target, &BannerView::OnAdClick); });
    // Each value is copied into its own lambda, so a getter gives the same answer for the proxy's
    // whole life.
    auto answer = [this](const char* getter, JavaValue value) {
        OnReturning(getter, [value](const JavaArgs&) { return value; });
    };
    answer("getBannerID", settings.adUnitId);
    answer("getPoX", settings.x);
    answer("getPoY", settings.y);
    answer("getFixedPos", settings.fixedPos);
    answer("getOffsetX", settings.offsetX);
    answer("getOffsetY", settings.offsetY);
    answer("getSizeWidth", settings.size.width);
    answer("getSizeHeight", settings.size.height);
    // The text is formatted once here, not on each call.
    answer("toString",
           fmt::format("KorvAdBannerListener bannerID:{}, x:{}, y:{}, fixedPos:{}, offsetX:{}, offsetY:{}, "
                       "width:{}, height:{}",
                       settings.adUnitId, settings.x, settings.y, settings.fixedPos, settings.offsetX,
                       settings.offsetY, settings.size.width, settings.size.height));
}

} // namespace KorvSDK::Android
