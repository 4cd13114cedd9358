/*
 * Carries the placement of a loaded banner on top of the shared advert data, passed around by
 * shared pointer.
 */
#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// Result of a banner load.
class QuibBanner : public AdBase {
public:
    const std::string& getPlacementId() const { return placementId; }
    void setPlacementId(std::string value) { placementId = std::move(value); }

    // Public beside its accessors, so it can change without the setter.
    std::string placementId;
};

using QuibBannerPtr = std::shared_ptr<QuibBanner>;

} // namespace KorvSDK
