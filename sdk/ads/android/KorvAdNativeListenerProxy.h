#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/ads/NativeSettings.h"

#include <memory>

namespace KorvSDK::Android {

class NativeAd;

// KorvAdNativeListener: the native advert's callbacks (posted to the main thread) and settings.
class KorvAdNativeListenerProxy : public Engine::Android::JavaProxy {
public:
    KorvAdNativeListenerProxy(std::weak_ptr<NativeAd> target, NativeSettings settings);
};

} // namespace KorvSDK::Android
