#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/ads/BannerSettings.h"

#include <memory>

namespace KorvSDK::Android {

class BannerView;

// KorvAdBannerListener: the banner's callbacks (posted to the main thread) and its settings.
class KorvAdBannerListenerProxy : public Engine::Android::JavaProxy {
public:
    KorvAdBannerListenerProxy(std::weak_ptr<BannerView> target, BannerSettings settings);
};

} // namespace KorvSDK::Android
