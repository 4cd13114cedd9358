/*
 * Feeds the Java callbacks of a native advert to a NativeAd and serves its settings back through
 * getters. Three callbacks raise an event directly, but a finished request goes through
 * NativeAd::RequestFinished, which stores the result that ShowNativeAd later checks.
 */
#include "sdk/ads/android/KorvAdNativeListenerProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AndroidEntities.h"
#include "sdk/ads/android/NativeAd.h"
#include "sdk/ads/android/PostTo.h"
#include "sdk/common/ThreadUtil.h"

#include <fmt/format.h>

namespace KorvSDK::Android {

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

KorvAdNativeListenerProxy::KorvAdNativeListenerProxy(std::weak_ptr<NativeAd> target, NativeSettings settings)
    : JavaProxy(AdsJava::Name("KorvAdNativeListener")) {
    On("onTemplateImpression",
       [target](const JavaArgs&) { PostTo::MainThread(target, &NativeAd::OnTemplateImpression); });
    On("onTemplateClick",
       [target](const JavaArgs&) { PostTo::MainThread(target, &NativeAd::OnTemplateClick); });
    On("onTemplateError", [target](const JavaArgs& args) {
        PostTo::MainThread(target, &NativeAd::OnTemplateError, Arg(args, 0).AsInt(), Arg(args, 1).AsString());
    });
    // PostTo raises callback lists and cannot call a plain method, so this posts by hand with the
    // same weak-pointer rule. Both arguments are converted first, on the calling thread; the lock
    // is taken only on the main thread, so an advert destroyed while the step is queued is
    // skipped.
    On("onRequestFinish", [target](const JavaArgs& args) {
        KorvEventPtr event = AndroidEntities::ToKorvEvent(Arg(args, 0));
        QuibNativePtr native = AndroidEntities::ToQuibNative(Arg(args, 1));
        ThreadUtil::RunOnMainThread([target, event, native] {
            if (std::shared_ptr<NativeAd> self = target.lock()) {
                self->RequestFinished(event, native);
            }
        });
    });
    // Values are captured by copy, so the answers are fixed when the proxy is built.
    auto answer = [this](const char* getter, JavaValue value) {
        OnReturning(getter, [value](const JavaArgs&) { return value; });
    };
    answer("getNativeID", settings.adUnitId);
    answer("getKorvMobiTemplate", settings.korvMobiTemplate);
    answer("getPoX", settings.x);
    answer("getPoY", settings.y);
    answer("getSizeWidth", settings.width);
    answer("toString",
           fmt::format("KorvAdNativeListener nativeID:{}, template:{}, x:{}, y:{}, width:{}",
                       settings.adUnitId, settings.korvMobiTemplate, settings.x, settings.y, settings.width));
}

} // namespace KorvSDK::Android
