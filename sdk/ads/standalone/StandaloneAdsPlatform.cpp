#include "sdk/ads/standalone/StandaloneAdsPlatform.h"

#include "sdk/ads/standalone/StandaloneAudioAd.h"
#include "sdk/ads/standalone/StandalonePromoAds.h"

namespace KorvSDK::Standalone {

AdsPlatform StandaloneAdsPlatform::Make() {
    AdsPlatform platform;
    platform.audio = [] { return std::make_shared<StandaloneAudioAd>(); };
    platform.promo = [] { return StandalonePromoAds::FromSettings(); };
    return platform;
}

} // namespace KorvSDK::Standalone
