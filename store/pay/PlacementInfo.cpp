/*
 * Turns the payment SDK's JSON texts into the structs the game reads. Both Parse methods go the
 * same way: Object checks that the text is a JSON object, then Take copies one key at a time into
 * a default-built struct. A missing key therefore leaves its field at the default instead of
 * failing the parse.
 */
#include "store/pay/PlacementInfo.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Model {

namespace {

std::optional<nlohmann::json> Object(const std::string& text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches together with arrays and bare values.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// The SDKs are not ours: a value of an unexpected kind is skipped rather than failing the whole
// description.
template <class T>
void Take(const nlohmann::json& json, const char* key, T& field) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        if (found->is_string()) {
            field = found->get<std::string>();
        } else if (found->is_number()) {
            // A number meant for a text field is kept as its JSON text, so a productPrice sent as
            // 4.99 without quotes is stored as "4.99".
            field = found->dump();
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) {
            field = found->get<bool>();
        }
    } else {
        // Only whole numbers are taken: 2 is stored, while 2.5 or "2" leaves the field as it was.
        if (found->is_number_integer()) {
            field = found->get<T>();
        }
    }
}

} // namespace

std::optional<PlacementInfo> PlacementInfo::Parse(const std::string& text) {
    const auto json = Object(text);
    if (!json) {
        return std::nullopt;
    }
    PlacementInfo info;
    Take(*json, "placementId", info.placementId);
    Take(*json, "productId", info.productId);
    Take(*json, "productName", info.productName);
    Take(*json, "productPrice", info.productPrice);
    Take(*json, "productCurrency", info.productCurrency);
    Take(*json, "productFormattedPrice", info.productFormattedPrice);
    Take(*json, "placementShowType", info.placementShowType);
    Take(*json, "productType", info.productType);
    Take(*json, "isCountDownEnable", info.isCountDownEnable);
    return info;
}

std::optional<PayOrderInfo> PayOrderInfo::Parse(const std::string& text) {
    const auto json = Object(text);
    if (!json) {
        return std::nullopt;
    }
    PayOrderInfo order;
    Take(*json, "placementId", order.placementId);
    Take(*json, "orderNum", order.orderNum);
    Take(*json, "productId", order.productId);
    Take(*json, "productName", order.productName);
    Take(*json, "developerExtra", order.developerExtra);
    return order;
}

} // namespace KestroCat::Model
