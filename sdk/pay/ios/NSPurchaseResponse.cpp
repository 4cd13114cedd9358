/*
 * Reads the native purchase JSON into an NSPurchaseResponse and maps it to the CommonResponse
 * form. Every text field goes through StringField, so one rule covers missing and mistyped values
 * at both levels of the record.
 */
#include "sdk/pay/ios/NSPurchaseResponse.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace KorvSDK::InAppPurchase {

namespace {

// Missing and null both give empty text; any other non-string, such as the number 5, throws.
std::string StringField(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw std::runtime_error(std::string("field ") + key + " is not a string");
    }
    return it->get<std::string>();
}

} // namespace

NSPurchaseResponse NSPurchaseResponse::Parse(std::string_view json) {
    nlohmann::json document = nlohmann::json::parse(json);
    if (!document.is_object()) {
        throw std::runtime_error("purchase json is not an object");
    }
    NSPurchaseResponse response;
    response.OrderNumber = StringField(document, "OrderNumber");
    response.PlacementID = StringField(document, "PlacementID");
    response.ProductID = StringField(document, "ProductID");
    response.ProductName = StringField(document, "ProductName");
    // Without UserInfo both of its fields stay empty, so developerExtra is empty in the common
    // response too.
    auto info = document.find("UserInfo");
    if (info != document.end() && !info->is_null()) {
        if (!info->is_object()) {
            throw std::runtime_error("field UserInfo is not an object");
        }
        response.UserInfo.developerExtra = StringField(*info, "developerExtra");
        response.UserInfo.productId = StringField(*info, "productId");
    }
    return response;
}

CommonResponse NSPurchaseResponse::ToCommonResponse() const {
    // The values are positional, and UserInfo.productId is not carried over.
    return CommonResponse{PlacementID, OrderNumber, ProductID, ProductName, UserInfo.developerExtra};
}

} // namespace KorvSDK::InAppPurchase
