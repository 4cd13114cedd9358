/*
 * Turns a revenue entity into one line of text.
 */
#include "sdk/ads/KorvAdRevenueEntity.h"

#include <fmt/format.h>

namespace KorvSDK {

std::string KorvAdRevenueEntity::ToString() const {
    // The inherited adId is left out. Currency USD and revenue 0.0125 end the line with
    // "currency:USD,revenue:0.0125".
    return "[KorvAdRevenueEntity ] placementId:" + placementId + ",source:" + source +
           ",adNetwork:" + adNetwork + ",sourceId:" + sourceId + ",adNetworkUnitId:" + adNetworkUnitId +
           ",adFormat:" + adFormat + ",precisionType:" + precisionType + "," +
           fmt::format("currency:{},revenue:{}", currency, revenue);
}

} // namespace KorvSDK
