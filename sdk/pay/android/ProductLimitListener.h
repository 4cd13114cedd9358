#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/pay/KorvPayCallbacks.h"

namespace KorvSDK::InAppPurchase {

// com.plim.proj_android_bridge.ProductLimitListener; results run on the main thread.
class ProductLimitListener : public Engine::Android::JavaProxy {
public:
    ProductLimitListener(CountingCallback counting, ErrorCallback error);
};

} // namespace KorvSDK::InAppPurchase
