/*
 * Reads the text during the Java call, then queues it with a copy of the callback for the main
 * thread.
 */
#include "sdk/ads/android/KorvOnWaitListenerProxy.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/common/ThreadUtil.h"

namespace KorvSDK::Android {

KorvOnWaitListenerProxy::KorvOnWaitListenerProxy(KorvWaitBack callback)
    : JavaProxy(AdsJava::Name("KorvOnWaitListener")) {
    On("waitBack", [callback](const Engine::Android::JavaArgs& args) {
        std::string text = Arg(args, 0).AsString();
        // There is no weak target here: whatever the callback captures must stay valid until the
        // queued step runs.
        ThreadUtil::RunOnMainThread([callback, text] {
            if (callback) {
                callback(text);
            }
        });
    });
}

} // namespace KorvSDK::Android
