#pragma once

#include "sdk/ads/AdSize.h"
#include "sdk/ads/KorvBannerPosition.h"

#include <string>

namespace KorvSDK {

// Where a banner goes: at x and y (fixedPos NONE), or at a fixed position with offsets.
struct BannerSettings {
    std::string adUnitId;
    AdSize size;
    int x = 0;
    int y = 0;
    int fixedPos = KorvBannerPosition::NONE;
    int offsetX = 0;
    int offsetY = 0;
};

} // namespace KorvSDK
