#pragma once

#include "engine/platform/android/JavaProxy.h"

#include <memory>

namespace KorvSDK::Android {

class InterstitialAd;

// KorvInterstitialListener around one bridge object. Load success and failure, close and error
// are raised on the main thread; impression and click at once.
class KorvInterstitialListenerProxy : public Engine::Android::JavaProxy {
public:
    explicit KorvInterstitialListenerProxy(std::weak_ptr<InterstitialAd> target);
};

} // namespace KorvSDK::Android
