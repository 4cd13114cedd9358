#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"

namespace KorvSDK::Android {

// KorvOnAdRevenueListener: onPaid runs the callback at once, on the native thread.
class KorvOnAdRevenueListenerProxy : public Engine::Android::JavaProxy {
public:
    explicit KorvOnAdRevenueListenerProxy(RevenueCallback callback);
};

} // namespace KorvSDK::Android
