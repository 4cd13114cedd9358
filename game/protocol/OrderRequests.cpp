#include "game/protocol/OrderRequests.h"

#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Model {

using KorvFramework::Extensions::StringExtension;

void SaveOrderModel::OnSetSign() {
    requestTime = KorvFramework::Utility::DateUtility::GetCurrentSeconds();
    sign = ComputeSign();
}

std::string SaveOrderModel::ComputeSign() const {
    return StringExtension::Sha256Hex(unionId + casId + orderNum + std::to_string(requestTime));
}

nlohmann::ordered_json SaveOrderModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json[UnionIdKey] = unionId;
    json[CasIdKey] = casId;
    json[OrderNumKey] = orderNum;
    json[RequestTimeKey] = requestTime;
    json[SignKey] = sign;
    return json;
}

void BuyCoinProduction::OnSetSign(std::string buyerUnionId) {
    unionId = std::move(buyerUnionId);
    requestTime = KorvFramework::Utility::DateUtility::GetCurrentSeconds();
    sign = ComputeSign();
}

std::string BuyCoinProduction::ComputeSign() const {
    return StringExtension::Sha256Hex(unionId + kestroProductId + std::to_string(requestTime));
}

nlohmann::ordered_json BuyCoinProduction::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json[UnionIdKey] = unionId;
    json[ProductIdKey] = kestroProductId;
    json[RequestTimeKey] = requestTime;
    json[SignKey] = sign;
    return json;
}

} // namespace KestroCat::Model
