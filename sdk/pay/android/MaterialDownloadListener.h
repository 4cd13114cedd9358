#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/pay/KorvPayCallbacks.h"

namespace KorvSDK::InAppPurchase {

// com.plim.proj_android_bridge.MaterialDownloadListener; results run on the main thread.
class MaterialDownloadListener : public Engine::Android::JavaProxy {
public:
    MaterialDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done);
};

} // namespace KorvSDK::InAppPurchase
