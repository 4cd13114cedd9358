#pragma once

#include "sdk/ads/AdsPlatform.h"

namespace KorvSDK::iOS {

// The iOS bridges: entry object, rewarded video, interstitial and banner.
class IosAdsPlatform {
public:
    IosAdsPlatform() = delete;

    static AdsPlatform Make();
};

} // namespace KorvSDK::iOS
