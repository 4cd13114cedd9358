/*
 * Signs and serializes a purchase of gold for diamonds. OnSetSign must run after kestroProductId
 * is set and before ToJson, which writes the stored sign without computing it.
 */
#include "game/core/rest/BuyCoinProduction.h"

#include "framework/util/DateUtility.h"
#include "framework/util/StringExtension.h"
#include "game/core/state/UserInfoManager.h"

namespace KestroCat::Model {

void BuyCoinProduction::OnSetSign() {
    requestTime = KorvFramework::Utility::DateUtility::GetCurrentSeconds();
    unionId = Manager::UserInfoManager::Instance().UnionId();
    // Comes last because the hash covers the time and identifier set just above.
    sign = ComputeSign();
}

// Joined without separators: "u1", "p2" and 1700000000 hash as "u1p21700000000".
std::string BuyCoinProduction::ComputeSign() const {
    return KorvFramework::Extensions::StringExtension::Sha256Hex(unionId + kestroProductId +
                                                                 std::to_string(requestTime));
}

nlohmann::ordered_json BuyCoinProduction::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unionId"] = unionId;
    json["kestroProductId"] = kestroProductId;
    json["requestTime"] = requestTime;
    json["sign"] = sign;
    return json;
}

} // namespace KestroCat::Model
