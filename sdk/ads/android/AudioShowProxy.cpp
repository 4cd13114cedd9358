/*
 * Turns the callbacks of the Java show listener into events of the audio advert. The method names
 * given to On must match those of the Java interface, as they are plain strings that the compiler
 * cannot check.
 */
#include "sdk/ads/android/AudioShowProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidAudioAd.h"
#include "sdk/ads/android/PostTo.h"

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;

AudioShowProxy::AudioShowProxy(std::weak_ptr<AndroidAudioAd> target)
    : JavaProxy(AdsJava::Name("KorvAudioShowListener")) {
    On("onImpression", [target](const JavaArgs&) { PostTo::Now(target, &AndroidAudioAd::OnImpression); });
    On("onClick", [target](const JavaArgs&) { PostTo::Now(target, &AndroidAudioAd::OnClick); });
    // The only callback here whose arguments are read: code, then message.
    On("onError", [target](const JavaArgs& args) {
        PostTo::Now(target, &AndroidAudioAd::OnError, Arg(args, 0).AsInt(), Arg(args, 1).AsString());
    });
    // Reward and close are forwarded separately, so a close alone does not mean that a reward was
    // earned.
    On("onReward", [target](const JavaArgs&) { PostTo::Now(target, &AndroidAudioAd::OnReward); });
    On("onClose", [target](const JavaArgs&) { PostTo::Now(target, &AndroidAudioAd::OnClose); });
}

} // namespace KorvSDK::Android
