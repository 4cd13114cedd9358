/*
 * Maps each Java rewarded-video callback to the matching event on a RewardVideoAd, which is held
 * weakly and locked only when the event is raised. Arguments are read or converted during the Java
 * call, so queued steps carry finished values.
 */
#include "sdk/ads/android/KorvRewardVideoAdListenerProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidEntities.h"
#include "sdk/ads/android/PostTo.h"
#include "sdk/ads/android/RewardVideoAd.h"

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;

KorvRewardVideoAdListenerProxy::KorvRewardVideoAdListenerProxy(std::weak_ptr<RewardVideoAd> target)
    : JavaProxy(AdsJava::Name("KorvRewardVideoAdListener")) {
    On("onLoadSuccess", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &RewardVideoAd::OnLoadSuccess, AndroidEntities::ToQuibVideo(Arg(args, 0)));
    });
    On("onLoadFailed", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &RewardVideoAd::OnLoadFailed, Arg(args, 0).AsInt(),
                           Arg(args, 1).AsString());
    });
    // Subscribers run before this Java call returns, so slow work in them holds up the caller.
    On("onRewardedVideoStart",
       [target](const JavaArgs&) { PostTo::Now(target, &RewardVideoAd::OnRewardedVideoStart); });
    On("onRewardedVideoPlaying",
       [target](const JavaArgs&) { PostTo::Now(target, &RewardVideoAd::OnRewardedVideoPlaying); });
    On("onRewardedVideoClose",
       [target](const JavaArgs&) { PostTo::MainThread(target, &RewardVideoAd::OnRewardedVideoClose); });
    // Finish is immediate while the reward is queued. If Java reports the reward first and the
    // finish right after, subscribers may still see the finish first, so they must not rely on the
    // order of the two.
    On("onRewardedVideoFinish",
       [target](const JavaArgs&) { PostTo::Now(target, &RewardVideoAd::OnRewardedVideoFinish); });
    On("onRewardedVideoClick",
       [target](const JavaArgs&) { PostTo::Now(target, &RewardVideoAd::OnRewardedVideoClick); });
    On("onRewardedVideoRewarded", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &RewardVideoAd::OnRewardedVideoRewarded, Arg(args, 0).AsString());
    });
    On("onRewardedVideoError", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &RewardVideoAd::OnRewardedVideoError, Arg(args, 0).AsInt(),
                           Arg(args, 1).AsString());
    });
}

} // namespace KorvSDK::Android
