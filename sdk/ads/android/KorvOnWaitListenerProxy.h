#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"

namespace KorvSDK::Android {

// KorvOnWaitListener: waitBack is posted to the main thread, then the callback gets the text.
class KorvOnWaitListenerProxy : public Engine::Android::JavaProxy {
public:
    explicit KorvOnWaitListenerProxy(KorvWaitBack callback);
};

} // namespace KorvSDK::Android
