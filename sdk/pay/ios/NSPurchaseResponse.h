#pragma once

#include "sdk/pay/ios/CommonResponse.h"

#include <string>
#include <string_view>

namespace KorvSDK::InAppPurchase {

// The native iOS purchase description.
struct NSPurchaseResponse {
    struct Info {
        std::string developerExtra;
        std::string productId;
    };

    std::string OrderNumber;
    std::string PlacementID;
    std::string ProductID;
    std::string ProductName;
    Info UserInfo;

    // Throws std::runtime_error (nlohmann's errors included) when the text is not that record.
    static NSPurchaseResponse Parse(std::string_view json);
    CommonResponse ToCommonResponse() const;
};

} // namespace KorvSDK::InAppPurchase
