#pragma once

#include <string>

namespace KorvSDK::InAppPurchase {

// The purchase description the game reads.
struct CommonResponse {
    std::string placementId;
    std::string orderNum;
    std::string productId;
    std::string productName;
    std::string developerExtra;

    std::string ToJson() const;
};

} // namespace KorvSDK::InAppPurchase
