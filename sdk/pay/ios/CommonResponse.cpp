#include "sdk/pay/ios/CommonResponse.h"

#include <nlohmann/json.hpp>

namespace KorvSDK::InAppPurchase {

std::string CommonResponse::ToJson() const {
    nlohmann::ordered_json json;
    json["placementId"] = placementId;
    json["orderNum"] = orderNum;
    json["productId"] = productId;
    json["productName"] = productName;
    json["developerExtra"] = developerExtra;
    return json.dump();
}

} // namespace KorvSDK::InAppPurchase
