#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/pay/KorvPayCallbacks.h"

namespace KorvSDK::InAppPurchase {

// com.plim.proj_android_bridge.InitListener; results run on the main thread.
class InitListener : public Engine::Android::JavaProxy {
public:
    explicit InitListener(InitCallback callback);
};

} // namespace KorvSDK::InAppPurchase
