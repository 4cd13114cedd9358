/*
 * Signs and serializes a paid order. The caller fills unionId, casId and orderNum, then OnSetSign
 * stamps and signs, then ToJson writes the result.
 */
#include "game/core/rest/SaveOrderModel.h"

#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"

namespace KestroCat::Model {

void SaveOrderModel::OnSetSign() {
    requestTime = KorvFramework::Utility::DateUtility::GetCurrentSeconds();
    // Must follow the time stamp, which is part of the hashed text; changing a signed field
    // afterwards calls for another OnSetSign.
    sign = ComputeSign();
}

std::string SaveOrderModel::ComputeSign() const {
    return KorvFramework::Extensions::StringExtension::Sha256Hex(unionId + casId + orderNum +
                                                                 std::to_string(requestTime));
}

nlohmann::ordered_json SaveOrderModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unionId"] = unionId;
    json["casId"] = casId;
    json["orderNum"] = orderNum;
    json["requestTime"] = requestTime;
    json["sign"] = sign;
    return json;
}

} // namespace KestroCat::Model
