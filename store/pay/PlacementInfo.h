#pragma once

#include <optional>
#include <string>

namespace KestroCat::Model {

// What the payment SDK describes of one placement. Only placementId, productPrice and
// productCurrency are read by the game; the rest is kept for logs.
struct PlacementInfo {
    std::optional<std::string> placementId; // absent when the SDK has no such placement
    std::string productId;
    std::string productName;
    std::optional<std::string> productPrice; // decimal text, "0" when the store has no price
    std::string productCurrency;
    std::string productFormattedPrice;
    int placementShowType = 0;
    int productType = 0;
    bool isCountDownEnable = false;

    // None for text that is not a JSON object; a key of another kind than its field is ignored.
    static std::optional<PlacementInfo> Parse(const std::string& text);
};

// The description of a successful payment; only orderNum is used.
struct PayOrderInfo {
    std::string placementId;
    std::string orderNum;
    std::string productId;
    std::string productName;
    std::string developerExtra;

    // None for text that is not a JSON object.
    static std::optional<PayOrderInfo> Parse(const std::string& text);
};

} // namespace KestroCat::Model
