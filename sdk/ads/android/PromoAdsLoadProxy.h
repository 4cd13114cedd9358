#pragma once

#include "engine/platform/android/JavaProxy.h"
#include "sdk/ads/IPromoAds.h"

namespace KorvSDK::Android {

// PromoAdsLoadListener: load success and failure call the given actions at once; adsCached has
// no effect.
class PromoAdsLoadProxy : public Engine::Android::JavaProxy {
public:
    PromoAdsLoadProxy(IPromoAds::LoadSuccess success, IPromoAds::LoadFailure failure);
};

} // namespace KorvSDK::Android
