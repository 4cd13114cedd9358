/*
 * Turns the two callbacks of the Java fetch listener into events of the audio advert, which it
 * refers to only weakly.
 */
#include "sdk/ads/android/AudioFetchProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidAudioAd.h"
#include "sdk/ads/android/PostTo.h"

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;

AudioFetchProxy::AudioFetchProxy(std::weak_ptr<AndroidAudioAd> target)
    : JavaProxy(AdsJava::Name("KorvAudioStartListener")) {
    // Each handler captures its own copy of the weak pointer and does not depend on the proxy's
    // members.
    On("startSuccess", [target](const JavaArgs&) { PostTo::Now(target, &AndroidAudioAd::OnFetchSuccess); });
    On("startFailed", [target](const JavaArgs& args) {
        // Java passes the code first and the message second.
        PostTo::Now(target, &AndroidAudioAd::OnFetchFailed, Arg(args, 0).AsInt(), Arg(args, 1).AsString());
    });
}

} // namespace KorvSDK::Android
