#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/pay/KorvPayCallbacks.h"

namespace KorvSDK::InAppPurchase {

// com.plim.proj_android_bridge.PayResultListener; results run on the main thread.
class PayResultListener : public Engine::Android::JavaProxy {
public:
    explicit PayResultListener(PurchaseCallback callback);
};

} // namespace KorvSDK::InAppPurchase
